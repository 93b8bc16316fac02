<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDojoView</name>
    <message>
        <source>Lesson: %1 kana (%2)</source>
        <translation>Lesson: %1 kana (%2)</translation>
    </message>
    <message>
        <source> - next kana %1: a line at %2 kana/min or more with accuracy %3 or more</source>
        <translation> - next kana %1: a line at %2 kana/min or more with accuracy %3 or more</translation>
    </message>
    <message>
        <source> - added &quot;%1&quot;</source>
        <translation> - added &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Free practice: line %1 of %2 of the whole text</source>
        <translation>Free practice: line %1 of %2 of the whole text</translation>
    </message>
    <message>
        <source>Typed: %1</source>
        <translation>Typed: %1</translation>
    </message>
    <message>
        <source> - Space or Enter for the next line</source>
        <translation> - Space or Enter for the next line</translation>
    </message>
    <message>
        <source>%1 kana/min</source>
        <translation>%1 kana/min</translation>
    </message>
    <message>
        <source>%1 keys/min</source>
        <translation>%1 keys/min</translation>
    </message>
    <message>
        <source>accuracy %1</source>
        <translation>accuracy %1</translation>
    </message>
    <message>
        <source>Last line</source>
        <translation>Last line</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>This session</translation>
    </message>
    <message>
        <source>Expected for this line (key-time file): %1 kana/min</source>
        <translation>Expected for this line (key-time file): %1 kana/min</translation>
    </message>
    <message>
        <source>Slowest kana:</source>
        <translation>Slowest kana:</translation>
    </message>
    <message>
        <source>Slowest key pairs:</source>
        <translation>Slowest key pairs:</translation>
    </message>
    <message>
        <source>The drill plan: more drilling would not change the layout.</source>
        <translation>The drill plan: more drilling would not change the layout.</translation>
    </message>
    <message>
        <source>The next drill takes:</source>
        <translation>The next drill takes:</translation>
    </message>
    <message>
        <source>(red: slow in this session)</source>
        <translation>(red: slow in this session)</translation>
    </message>
</context>
<context>
    <name>CDojoWindow</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2.</source>
        <translation>Cannot write &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed on disk since Kanadojo read it, so it is left as it is.</source>
        <translation>&quot;%1&quot; changed on disk since Kanadojo read it, so it is left as it is.</translation>
    </message>
    <message>
        <source>%1
The practice is not saved; the files are as they were and the practice stays open.</source>
        <translation>%1
The practice is not saved; the files are as they were and the practice stays open.</translation>
    </message>
    <message>
        <source>The practice since the last save is not yet in %1 and %2. Save it first?</source>
        <translation>The practice since the last save is not yet in %1 and %2. Save it first?</translation>
    </message>
</context>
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
<context>
    <name>TQtPrompts</name>
    <message>
        <source>練習する配列を開く</source>
        <translation>Open the layout to practise</translation>
    </message>
    <message>
        <source>配列ファイル</source>
        <translation>Layout files</translation>
    </message>
    <message>
        <source>練習するテキストを開く</source>
        <translation>Open the text to practise</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Texts</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>All files</translation>
    </message>
</context>
</TS>
