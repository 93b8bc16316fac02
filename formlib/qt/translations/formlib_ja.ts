<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="ja_JP">
<context>
    <name>WindowHelp</name>
    <message>
        <location filename="../window_help.cpp" line="44"/>
        <source>ヘルプ(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="46"/>
        <source>キー操作(&amp;K)...</source>
        <translation>キー操作(&amp;K)...</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="51"/>
        <source>%1 のキー操作</source>
        <translation>%1 のキー操作</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="57"/>
        <source>%1 について(&amp;A)...</source>
        <translation>%1 について(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="61"/>
        <source>%1 について</source>
        <translation>%1 について</translation>
    </message>
</context>
</TS>
