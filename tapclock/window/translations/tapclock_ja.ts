<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TapclockMemo</name>
    <message>
        <source>cannot read %1 in %2: %3 (no keys to drill)</source>
        <translation>%2 の %1 を読めません: %3 (ドリルするキーがありません)</translation>
    </message>
    <message>
        <source>cannot read %1 in %2: %3 (starting from an unmeasured table)</source>
        <translation>%2 の %1 を読めません: %3 (未測定の表から始めます)</translation>
    </message>
    <message>
        <source>%1 in %2 is not a key-time file (line %3); it is left as it is, starting from an unmeasured table</source>
        <translation>%2 の %1 は打鍵時間ファイルではありません (%3 行目)。そのままにして、未測定の表から始めます</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存しました</translation>
    </message>
</context>
<context>
    <name>CTapclockSession</name>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; を読めません: %2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key-time file: line %2 is not two keys and two numbers.</source>
        <translation>&quot;%1&quot; は打鍵時間の表ではありません: %2 行目がキー2つと数2つではありません。</translation>
    </message>
    <message>
        <source>The table in use is kept.</source>
        <translation>使っている表はそのままです。</translation>
    </message>
    <message>
        <source>The file is left as it is; save the table with Save As under another name.</source>
        <translation>ファイルはそのままにしました。表は「名前を付けて保存」で別の名前に保存してください。</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;: %2</source>
        <translation>ファイル &quot;%1&quot; を作れません: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was loaded or saved.</source>
        <translation>&quot;%1&quot; は読み込みまたは保存の後にディスク上で変わりました。</translation>
    </message>
    <message>
        <source>%1 measured samples are not saved in %2.</source>
        <translation>測った %1 個の打鍵が %2 に保存されていません。</translation>
    </message>
    <message>
        <source>Save them before they are dropped?</source>
        <translation>捨てる前に保存しますか?</translation>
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
        <translation>Space で開始</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>開始(&amp;R)</source>
        <translation>開始(&amp;R)</translation>
    </message>
    <message>
        <source>中止(&amp;E)</source>
        <translation>中止(&amp;E)</translation>
    </message>
    <message>
        <source>Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に書きます。Space で開始、Esc で中止。
作業フォルダ: %1</source>
        <translation>Tapclock: キーの組を続けて打つ時間を測り、作業フォルダの save.log に書きます。Space で開始、Esc で中止。
作業フォルダ: %1</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>under a minute</source>
        <translation>1 分足らず</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <source>pairs measured %1 of %2, samples %3, about %4 left at your pace</source>
        <translation>測った組 %1 / %2、打鍵 %3、このペースで残り約 %4</translation>
    </message>
    <message>
        <source>ドリルするキーの組がありません</source>
        <translation>ドリルするキーの組がありません</translation>
    </message>
    <message>
        <source> %1 %2 を連打 (次 %3 %4 )</source>
        <translation> %1 %2 を連打 (次 %3 %4 )</translation>
    </message>
    <message>
        <source> %1 %2 を連打</source>
        <translation> %1 %2 を連打</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>自己テスト(&amp;T)</source>
        <translation>自己テスト(&amp;T)</translation>
    </message>
    <message>
        <source>自己テスト</source>
        <translation>自己テスト</translation>
    </message>
    <message>
        <source>組(&amp;P)</source>
        <translation>組(&amp;P)</translation>
    </message>
    <message>
        <source>ここで組を打ちます (Space で次のドリル、Esc で中止)</source>
        <translation>ここで組を打ちます (Space で次のドリル、Esc で中止)</translation>
    </message>
    <message>
        <source>この組だけを繰り返しドリルします (2 キー。空ならいつもの順)</source>
        <translation>この組だけを繰り返しドリルします (2 キー。空ならいつもの順)</translation>
    </message>
    <message>
        <source>5 回のドリルごとに save.log に保存します</source>
        <translation>5 回のドリルごとに save.log に保存します</translation>
    </message>
    <message>
        <source>読んだファイルと保存したファイル</source>
        <translation>読んだファイルと保存したファイル</translation>
    </message>
    <message>
        <source>ドリル(&amp;D)</source>
        <translation>ドリル(&amp;D)</translation>
    </message>
    <message>
        <source>サンプルの少ない順(&amp;W)</source>
        <translation>サンプルの少ない順(&amp;W)</translation>
    </message>
    <message>
        <source>order: the fewest samples first (Drill menu)</source>
        <translation>順序: サンプルの少ない組から (ドリル メニュー)</translation>
    </message>
    <message>
        <source>order: the fewest samples first (no Evolay.ini with its texts here to plan for)</source>
        <translation>順序: サンプルの少ない組から (ここには計画のもとになる Evolay.ini と文書がありません)</translation>
    </message>
    <message>
        <source>order: planning the drills that decide the layout...</source>
        <translation>順序: 配列を決める組を計画しています...</translation>
    </message>
    <message>
        <source>the best layout&apos;s score is known to ±%1 %; more drilling may still find a layout %2 % better</source>
        <translation>最良の配列のスコアは ±%1 % まで分かっています。ドリルを続けると、まだ %2 % 良い配列が見つかるかもしれません</translation>
    </message>
    <message>
        <source>enough: more drilling would no longer change the layout (its score is known to ±%1 %); the fewest samples come first now</source>
        <translation>十分です: これ以上ドリルしても配列は変わりません (スコアは ±%1 % まで分かっています)。これからはサンプルの少ない組から</translation>
    </message>
    <message>
        <source>AutoSave で保存できません: %1</source>
        <translation>AutoSave で保存できません: %1</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>打鍵時間の表を開く</source>
        <translation>打鍵時間の表を開く</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>打鍵時間の表</source>
        <translation>打鍵時間の表</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>すべてのファイル</translation>
    </message>
</context>
</TS>
