<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>RecentFiles</name>
    <message>
        <source>最近使ったファイル(&amp;F)</source>
        <translation>Recent &amp;files</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>SharedText</name>
    <message>
        <source>テーブル初期化 %1</source>
        <translation>Building the stroke table %1</translation>
    </message>
    <message>
        <source>filled %1 / %2 (nmin=%3)</source>
        <translation>measured pairs %1 of %2 (%3 with the fewest samples)</translation>
    </message>
    <message>
        <source>working folder: %1 (to work in another folder, start %2 there: cd FOLDER &amp;&amp; %2)</source>
        <translation>working folder: %1 (to work in another folder, start %2 there: cd FOLDER &amp;&amp; %2)</translation>
    </message>
</context>
<context>
    <name>WindowHelp</name>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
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
    <message>
        <source>%1 バージョン %2</source>
        <translation>%1 version %2</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>閉じる(&amp;W)</source>
        <translation>Close &amp;Window</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>キー操作(&amp;K)...</source>
        <translation>&amp;Keys...</translation>
    </message>
</context>
</TS>
