<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>WindowHelp</name>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>キー操作(&amp;K)...</source>
        <translation>&amp;Keys...</translation>
    </message>
    <message>
        <source>%1 のキー操作</source>
        <translation>Keys of %1</translation>
    </message>
    <message>
        <source>%1 について(&amp;A)...</source>
        <translation>&amp;About %1...</translation>
    </message>
    <message>
        <source>%1 について</source>
        <translation>About %1</translation>
    </message>
</context>
</TS>
