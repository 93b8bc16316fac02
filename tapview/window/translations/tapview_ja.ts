<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TViewForm</name>
    <message>
        <location filename="../view_form.cpp" line="28"/>
        <source>表示(&amp;V)</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="36"/>
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="37"/>
        <source>&amp;Prev</source>
        <translation>&amp;Prev</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="38"/>
        <source>&amp;Up</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="39"/>
        <source>&amp;Down</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="40"/>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="41"/>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="51"/>
        <source>tapview: save.log に測った打鍵時間を、キーボードの図の上に示します。
作業フォルダ: %1</source>
        <translation>tapview: save.log に測った打鍵時間を、キーボードの図の上に示します。
作業フォルダ: %1</translation>
    </message>
    <message>
        <location filename="../view_form.cpp" line="87"/>
        <source>cannot read %1 in %2</source>
        <translation>%2 の %1 を読めません</translation>
    </message>
</context>
</TS>
