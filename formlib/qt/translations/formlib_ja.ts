<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="ja_JP">
<context>
    <name>RecentFiles</name>
    <message>
        <source>最近使ったファイル(&amp;F)</source>
        <translation>最近使ったファイル(&amp;F)</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(なし)</translation>
    </message>
</context>
<context>
    <name>SharedText</name>
    <message>
        <source>テーブル初期化 %1</source>
        <translation>テーブル初期化 %1</translation>
    </message>
    <message>
        <source>filled %1 / %2 (nmin=%3)</source>
        <translation>測った組 %1 / %2 (測定回数が最少の組 %3)</translation>
    </message>
    <message>
        <source>working folder: %1 (to work in another folder, start %2 there: cd FOLDER &amp;&amp; %2)</source>
        <translation>作業フォルダ: %1 (別のフォルダで作業するには、そこで %2 を起動します: cd FOLDER &amp;&amp; %2)</translation>
    </message>
</context>
<context>
    <name>WindowHelp</name>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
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
    <message>
        <source>%1 バージョン %2</source>
        <translation>%1 バージョン %2</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>閉じる(&amp;W)</source>
        <translation>閉じる(&amp;W)</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>キー操作(&amp;K)...</source>
        <translation>キー操作(&amp;K)...</translation>
    </message>
</context>
</TS>
