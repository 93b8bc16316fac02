<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>WindowHelp</name>
    <message>
        <location filename="../window_help.cpp" line="44"/>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="46"/>
        <source>キー操作(&amp;K)...</source>
        <translation>&amp;Keys...</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="51"/>
        <source>%1 のキー操作</source>
        <translation>Keys of %1</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="57"/>
        <source>%1 について(&amp;A)...</source>
        <translation>&amp;About %1...</translation>
    </message>
    <message>
        <location filename="../window_help.cpp" line="61"/>
        <source>%1 について</source>
        <translation>About %1</translation>
    </message>
</context>
</TS>
