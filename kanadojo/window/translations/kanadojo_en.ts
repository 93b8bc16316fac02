<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ShownText</name>
    <message>
        <source>cannot read %1: it is left as it is and this session is not kept</source>
        <translation>cannot read %1: it is left as it is and this session is not kept</translation>
    </message>
    <message>
        <source>cannot read %1: it is left as it is and no key times are kept</source>
        <translation>cannot read %1: it is left as it is and no key times are kept</translation>
    </message>
</context>
<context>
    <name>TDojoForm</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>練習(&amp;P)</source>
        <translation>&amp;Practice</translation>
    </message>
    <message>
        <source>自由練習 (全文)(&amp;F)</source>
        <translation>&amp;Free practice (whole text)</translation>
    </message>
    <message>
        <source>レッスン (頻出かな)(&amp;L)</source>
        <translation>&amp;Lesson (most frequent kana)</translation>
    </message>
    <message>
        <source>Kanadojo: 配列を自分のテキストで練習します。キーの組の時間は作業フォルダの practice.log に、練習の記録は practice-sessions.txt に書きます。
作業フォルダ: %1</source>
        <translation>Kanadojo: practise a layout on your own text. The key-pair times go into practice.log in the working folder, the record of each session into practice-sessions.txt.
Working folder: %1</translation>
    </message>
    <message>
        <source>レッスン: %1 かな (%2)</source>
        <translation>Lesson: %1 kana (%2)</translation>
    </message>
    <message>
        <source> ・ 次のかな %1: 1行を %2 かな/分以上、正確さ %3 以上で</source>
        <translation> · next kana %1: a line at %2 kana/min or more with accuracy %3 or more</translation>
    </message>
    <message>
        <source> ・ 「%1」を追加しました</source>
        <translation> · added “%1”</translation>
    </message>
    <message>
        <source>自由練習: 全文の %1 / %2 行目</source>
        <translation>Free practice: line %1 of %2 of the whole text</translation>
    </message>
    <message>
        <source>入力: </source>
        <translation>Typed: </translation>
    </message>
    <message>
        <source> ・ Space か Enter で次の行</source>
        <translation> · Space or Enter for the next line</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;td&gt;%1&lt;/td&gt;&lt;td align=right&gt;%2 かな/分&lt;/td&gt;&lt;td align=right&gt;%3 キー/分&lt;/td&gt;&lt;td align=right&gt;正確さ %4&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr&gt;&lt;td&gt;%1&lt;/td&gt;&lt;td align=right&gt;%2 kana/min&lt;/td&gt;&lt;td align=right&gt;%3 keys/min&lt;/td&gt;&lt;td align=right&gt;accuracy %4&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>前の行</source>
        <translation>Last line</translation>
    </message>
    <message>
        <source>今回</source>
        <translation>This session</translation>
    </message>
    <message>
        <source>この行の予想 (キー時間ファイル): %1 かな/分&lt;br&gt;</source>
        <translation>Expected for this line (key-time file): %1 kana/min&lt;br&gt;</translation>
    </message>
    <message>
        <source>遅いかな: </source>
        <translation>Slowest kana: </translation>
    </message>
    <message>
        <source>遅いキーの組: </source>
        <translation>Slowest key pairs: </translation>
    </message>
    <message>
        <source>この練習を保存できませんでした (ファイルは前回保存したままです)。保存せずに閉じますか?</source>
        <translation>This session could not be saved (the files are as they were last saved). Close without saving?</translation>
    </message>
    <message>
        <source>読んだファイルと保存したファイル</source>
        <translation>The files read and saved</translation>
    </message>
</context>
<context>
    <name>TProgressChart</name>
    <message>
        <source>かな/分 (セッションごと)</source>
        <translation>kana/min (per session)</translation>
    </message>
    <message>
        <source>正確さ</source>
        <translation>accuracy</translation>
    </message>
</context>
</TS>
