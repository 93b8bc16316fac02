<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
        <source>レッスン: %1 かな (%2)</source>
        <translation>レッスン: %1 かな (%2)</translation>
    </message>
    <message>
        <source> ・ 次のかな %1: 1行を %2 かな/分以上、正確さ %3 以上で</source>
        <translation> ・ 次のかな %1: 1行を %2 かな/分以上、正確さ %3 以上で</translation>
    </message>
    <message>
        <source> ・ 「%1」を追加しました</source>
        <translation> ・ 「%1」を追加しました</translation>
    </message>
    <message>
        <source>自由練習: 全文の %1 / %2 行目</source>
        <translation>自由練習: 全文の %1 / %2 行目</translation>
    </message>
    <message>
        <source>入力: </source>
        <translation>入力: </translation>
    </message>
    <message>
        <source> ・ Space か Enter で次の行</source>
        <translation> ・ Space か Enter で次の行</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;td&gt;%1&lt;/td&gt;&lt;td align=right&gt;%2 かな/分&lt;/td&gt;&lt;td align=right&gt;%3 キー/分&lt;/td&gt;&lt;td align=right&gt;正確さ %4&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr&gt;&lt;td&gt;%1&lt;/td&gt;&lt;td align=right&gt;%2 かな/分&lt;/td&gt;&lt;td align=right&gt;%3 キー/分&lt;/td&gt;&lt;td align=right&gt;正確さ %4&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>前の行</source>
        <translation>前の行</translation>
    </message>
    <message>
        <source>今回</source>
        <translation>今回</translation>
    </message>
    <message>
        <source>この行の予想 (キー時間ファイル): %1 かな/分&lt;br&gt;</source>
        <translation>この行の予想 (キー時間ファイル): %1 かな/分&lt;br&gt;</translation>
    </message>
    <message>
        <source>遅いかな: </source>
        <translation>遅いかな: </translation>
    </message>
    <message>
        <source>遅いキーの組: </source>
        <translation>遅いキーの組: </translation>
    </message>
    <message>
        <source>この練習を保存できませんでした (ファイルは前回保存したままです)。保存せずに閉じますか?</source>
        <translation>この練習を保存できませんでした (ファイルは前回保存したままです)。保存せずに閉じますか?</translation>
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
</TS>
