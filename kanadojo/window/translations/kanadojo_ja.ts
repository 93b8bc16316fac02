<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CDojoView</name>
    <message>
        <source>Lesson: %1 kana (%2)</source>
        <translation>レッスン: %1 かな (%2)</translation>
    </message>
    <message>
        <source> - next kana %1: a line at %2 kana/min or more with accuracy %3 or more</source>
        <translation> ・ 次のかな %1: 1行を %2 かな/分以上、正確さ %3 以上で</translation>
    </message>
    <message>
        <source> - added &quot;%1&quot;</source>
        <translation> ・ 「%1」を追加しました</translation>
    </message>
    <message>
        <source>Free practice: line %1 of %2 of the whole text</source>
        <translation>自由練習: 全文の %1 / %2 行目</translation>
    </message>
    <message>
        <source>Typed: %1</source>
        <translation>入力: %1</translation>
    </message>
    <message>
        <source> - Space or Enter for the next line</source>
        <translation> ・ Space か Enter で次の行</translation>
    </message>
    <message>
        <source>%1 kana/min</source>
        <translation>%1 かな/分</translation>
    </message>
    <message>
        <source>%1 keys/min</source>
        <translation>%1 キー/分</translation>
    </message>
    <message>
        <source>accuracy %1</source>
        <translation>正確さ %1</translation>
    </message>
    <message>
        <source>Last line</source>
        <translation>前の行</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>今回</translation>
    </message>
    <message>
        <source>Expected for this line (key-time file): %1 kana/min</source>
        <translation>この行の予想 (キー時間ファイル): %1 かな/分</translation>
    </message>
    <message>
        <source>Slowest kana:</source>
        <translation>遅いかな:</translation>
    </message>
    <message>
        <source>Slowest key pairs:</source>
        <translation>遅いキーの組:</translation>
    </message>
    <message>
        <source>The drill plan: more drilling would not change the layout.</source>
        <translation>打鍵時間の測定の計画: これ以上測っても配列は変わりません。</translation>
    </message>
    <message>
        <source>The next drill takes:</source>
        <translation>次の測定で打つキーの組:</translation>
    </message>
    <message>
        <source>(red: slow in this session)</source>
        <translation>(赤: この練習で遅かった組)</translation>
    </message>
</context>
<context>
    <name>CDojoWindow</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; に書けません: %2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed on disk since Kanadojo read it, so it is left as it is.</source>
        <translation>&quot;%1&quot; は Kanadojo が読んだ後にディスク上で変わったので、そのままにしました。</translation>
    </message>
    <message>
        <source>%1
The practice is not saved; the files are as they were and the practice stays open.</source>
        <translation>%1
練習は保存していません。ファイルは元のままで、練習は開いたままです。</translation>
    </message>
    <message>
        <source>The practice since the last save is not yet in %1 and %2. Save it first?</source>
        <translation>前回の保存からの練習はまだ %1 と %2 にありません。先に保存しますか?</translation>
    </message>
</context>
<context>
    <name>ShownText</name>
    <message>
        <source>cannot read %1: it is left as it is and this session is not kept</source>
        <translation>%1 を読めません: ファイルはそのままにし、この練習は記録しません</translation>
    </message>
    <message>
        <source>cannot read %1: it is left as it is and no key times are kept</source>
        <translation>%1 を読めません: ファイルはそのままにし、キーの時間は記録しません</translation>
    </message>
</context>
<context>
    <name>TDojoForm</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>練習(&amp;P)</source>
        <translation>練習(&amp;P)</translation>
    </message>
    <message>
        <source>自由練習 (全文)(&amp;F)</source>
        <translation>自由練習 (全文)(&amp;F)</translation>
    </message>
    <message>
        <source>レッスン (頻出かな)(&amp;L)</source>
        <translation>レッスン (頻出かな)(&amp;L)</translation>
    </message>
    <message>
        <source>Kanadojo: 配列を自分のテキストで練習します。キーの組の時間は作業フォルダの practice.log に、練習の記録は practice-sessions.txt に書きます。
作業フォルダ: %1</source>
        <translation>Kanadojo: 配列を自分のテキストで練習します。キーの組の時間は作業フォルダの practice.log に、練習の記録は practice-sessions.txt に書きます。
作業フォルダ: %1</translation>
    </message>
    <message>
        <source>読んだファイルと保存したファイル</source>
        <translation>読んだファイルと保存したファイル</translation>
    </message>
</context>
<context>
    <name>TProgressChart</name>
    <message>
        <source>かな/分 (セッションごと)</source>
        <translation>かな/分 (セッションごと)</translation>
    </message>
    <message>
        <source>正確さ</source>
        <translation>正確さ</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>練習する配列を開く</source>
        <translation>練習する配列を開く</translation>
    </message>
    <message>
        <source>配列ファイル</source>
        <translation>配列ファイル</translation>
    </message>
    <message>
        <source>練習するテキストを開く</source>
        <translation>練習するテキストを開く</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>すべてのファイル</translation>
    </message>
</context>
</TS>
