<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TForm1</name>
    <message>
        <location filename="../form.cpp" line="59"/>
        <source>&amp;AutoSave</source>
        <translation>&amp;AutoSave</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="67"/>
        <source>Space で開始</source>
        <translation>Space で開始</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="74"/>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="78"/>
        <source>新規作成(&amp;N)</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="83"/>
        <source>開く(&amp;O)...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="91"/>
        <source>上書き保存(&amp;S)</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="93"/>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>名前をつけて保存(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="100"/>
        <source>開始(&amp;R)</source>
        <translation>開始(&amp;R)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="102"/>
        <source>中止(&amp;E)</source>
        <translation>中止(&amp;E)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="104"/>
        <source>test</source>
        <translation>test</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="108"/>
        <source>終了(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="111"/>
        <source>Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に書きます。Space で開始、Esc で中止。
作業フォルダ: %1</source>
        <translation>Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に書きます。Space で開始、Esc で中止。
作業フォルダ: %1</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="131"/>
        <source>打鍵時間の表を開く</source>
        <translation>打鍵時間の表を開く</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="132"/>
        <location filename="../form.cpp" line="137"/>
        <source>打鍵時間の表 (*.log);;すべてのファイル (*)</source>
        <translation>打鍵時間の表 (*.log);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="135"/>
        <source>名前をつけて保存</source>
        <translation>名前をつけて保存</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="179"/>
        <source>%1 measured samples are not saved in %2.</source>
        <translation>測った %1 個の打鍵が %2 に保存されていません。</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="184"/>
        <source>Save them before they are dropped?</source>
        <translation>捨てる前に保存しますか?</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="236"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="238"/>
        <source>nothing</source>
        <translation>なし</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="240"/>
        <source>under a minute</source>
        <translation>1 分足らず</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="242"/>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="244"/>
        <source>%1 h</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="245"/>
        <source>pairs measured %1 of %2, samples %3, about %4 left at your pace</source>
        <translation>測った組 %1 / %2、打鍵 %3、このペースで残り約 %4</translation>
    </message>
</context>
</TS>
