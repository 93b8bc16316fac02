<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TapclockMemo</name>
    <message>
        <source>cannot read %1 in %2: %3 (no keys to drill)</source>
        <translation>cannot read %1 in %2: %3 (no keys to drill)</translation>
    </message>
    <message>
        <source>cannot read %1 in %2: %3 (starting from an unmeasured table)</source>
        <translation>cannot read %1 in %2: %3 (starting from an unmeasured table)</translation>
    </message>
    <message>
        <source>%1 in %2 is not a key-time file (line %3); it is left as it is, starting from an unmeasured table</source>
        <translation>%1 in %2 is not a key-time file (line %3); it is left as it is, starting from an unmeasured table</translation>
    </message>
    <message>
        <source>save</source>
        <translation>save</translation>
    </message>
</context>
<context>
    <name>CTapclockSession</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>Cannot read &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key-time file: line %2 is not two keys and two numbers.</source>
        <translation>&quot;%1&quot; is not a key-time file: line %2 is not two keys and two numbers.</translation>
    </message>
    <message>
        <source>The table in use is kept.</source>
        <translation>The table in use is kept.</translation>
    </message>
    <message>
        <source>The file is left as it is; save the table with Save As under another name.</source>
        <translation>The file is left as it is; save the table with Save As under another name.</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;: %2</source>
        <translation>Cannot create file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was loaded or saved.</source>
        <translation>&quot;%1&quot; was changed on disk since it was loaded or saved.</translation>
    </message>
    <message>
        <source>%1 measured samples are not saved in %2.</source>
        <translation>%1 measured samples are not saved in %2.</translation>
    </message>
    <message>
        <source>Save them before they are dropped?</source>
        <translation>Save them before they are dropped?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;AutoSave</source>
        <translation>&amp;AutoSave</translation>
    </message>
    <message>
        <source>Space で開始</source>
        <translation>Space to start</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開始(&amp;R)</source>
        <translation>Sta&amp;rt</translation>
    </message>
    <message>
        <source>中止(&amp;E)</source>
        <translation>Stop (&amp;E)</translation>
    </message>
    <message>
        <source>Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に書きます。Space で開始、Esc で中止。
作業フォルダ: %1</source>
        <translation>Tapclock: measures the time between two keys struck in a row and writes it to save.log in the working folder. Space starts, Esc stops.
Working folder: %1</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>under a minute</source>
        <translation>under a minute</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>pairs measured %1 of %2, samples %3, about %4 left at your pace</source>
        <translation>pairs measured %1 of %2, samples %3, about %4 left at your pace</translation>
    </message>
    <message>
        <source>ドリルするキーの組がありません</source>
        <translation>No key pairs to drill</translation>
    </message>
    <message>
        <source> %1 %2 を連打 (次 %3 %4 )</source>
        <translation> %1 %2 repeat (next %3 %4 )</translation>
    </message>
    <message>
        <source> %1 %2 を連打</source>
        <translation> %1 %2 repeat</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>自己テスト(&amp;T)</source>
        <translation>Self-&amp;test</translation>
    </message>
    <message>
        <source>自己テスト</source>
        <translation>Self-test</translation>
    </message>
    <message>
        <source>組(&amp;P)</source>
        <translation>&amp;Pair</translation>
    </message>
    <message>
        <source>ここで組を打ちます (Space で次のドリル、Esc で中止)</source>
        <translation>Type the pair here (Space: the next drill, Esc: stop)</translation>
    </message>
    <message>
        <source>この組だけを繰り返しドリルします (2 キー。空ならいつもの順)</source>
        <translation>Drill only this pair, again and again (two keys; empty: the usual order)</translation>
    </message>
    <message>
        <source>5 回のドリルごとに save.log に保存します</source>
        <translation>Save save.log after every fifth drill</translation>
    </message>
    <message>
        <source>読んだファイルと保存したファイル</source>
        <translation>The files read and saved</translation>
    </message>
    <message>
        <source>ドリル(&amp;D)</source>
        <translation>&amp;Drill</translation>
    </message>
    <message>
        <source>サンプルの少ない順(&amp;W)</source>
        <translation>&amp;Fewest samples first</translation>
    </message>
    <message>
        <source>order: the fewest samples first (Drill menu)</source>
        <translation>order: the fewest samples first (Drill menu)</translation>
    </message>
    <message>
        <source>order: the fewest samples first (no Evolay.ini with its texts here to plan for)</source>
        <translation>order: the fewest samples first (no Evolay.ini with its texts here to plan for)</translation>
    </message>
    <message>
        <source>order: planning the drills that decide the layout...</source>
        <translation>order: planning the drills that decide the layout...</translation>
    </message>
    <message>
        <source>the best layout&apos;s score is known to ±%1 %; more drilling may still find a layout %2 % better</source>
        <translation>the best layout&apos;s score is known to ±%1 %; more drilling may still find a layout %2 % better</translation>
    </message>
    <message>
        <source>enough: more drilling would no longer change the layout (its score is known to ±%1 %); the fewest samples come first now</source>
        <translation>enough: more drilling would no longer change the layout (its score is known to ±%1 %); the fewest samples come first now</translation>
    </message>
    <message>
        <source>AutoSave で保存できません: %1</source>
        <translation>AutoSave could not save: %1</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>打鍵時間の表を開く</source>
        <translation>Open a key-time table</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打鍵時間の表</source>
        <translation>Key-time tables</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>All files</translation>
    </message>
</context>
</TS>
