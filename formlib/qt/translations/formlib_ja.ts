<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="ja_JP">
<context>
    <name>WindowHelp</name>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>キー操作(&amp;K)...</source>
        <translation>キー操作(&amp;K)...</translation>
    </message>
    <message>
        <source>%1 のキー操作</source>
        <translation>%1 のキー操作</translation>
    </message>
    <message>
        <source>%1 について(&amp;A)...</source>
        <translation>%1 について(&amp;A)...</translation>
    </message>
    <message>
        <source>%1 について</source>
        <translation>%1 について</translation>
    </message>
</context>
</TS>
