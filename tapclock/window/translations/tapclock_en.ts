<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <translation>Space to start</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="74"/>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="78"/>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="83"/>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="91"/>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="93"/>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="100"/>
        <source>開始(&amp;R)</source>
        <translation>Sta&amp;rt</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="102"/>
        <source>中止(&amp;E)</source>
        <translation>Stop (&amp;E)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="104"/>
        <source>test</source>
        <translation>test</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="108"/>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="111"/>
        <source>Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に書きます。Space で開始、Esc で中止。
作業フォルダ: %1</source>
        <translation>Tapclock: measures the time between two keys struck in a row and writes it to save.log in the working folder. Space starts, Esc stops.
Working folder: %1</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="131"/>
        <source>打鍵時間の表を開く</source>
        <translation>Open a key-time table</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="132"/>
        <location filename="../form.cpp" line="137"/>
        <source>打鍵時間の表 (*.log);;すべてのファイル (*)</source>
        <translation>Key-time tables (*.log);;All files (*)</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="135"/>
        <source>名前をつけて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="179"/>
        <source>%1 measured samples are not saved in %2.</source>
        <translation>%1 measured samples are not saved in %2.</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="184"/>
        <source>Save them before they are dropped?</source>
        <translation>Save them before they are dropped?</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="236"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="238"/>
        <source>nothing</source>
        <translation>nothing</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="240"/>
        <source>under a minute</source>
        <translation>under a minute</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="242"/>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="244"/>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <location filename="../form.cpp" line="245"/>
        <source>pairs measured %1 of %2, samples %3, about %4 left at your pace</source>
        <translation>pairs measured %1 of %2, samples %3, about %4 left at your pace</translation>
    </message>
</context>
</TS>
