<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TViewForm</name>
    <message>
        <source>表示(&amp;V)</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Prev</source>
        <translation>&amp;Prev</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>tapview: save.log に測った打鍵時間を、キーボードの図の上に示します。
作業フォルダ: %1</source>
        <translation>tapview: save.log に測った打鍵時間を、キーボードの図の上に示します。
作業フォルダ: %1</translation>
    </message>
    <message>
        <source>cannot read %1 in %2</source>
        <translation>%2 の %1 を読めません</translation>
    </message>
</context>
</TS>
