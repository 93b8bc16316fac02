<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TForm1</name>
    <message>
        <location filename="../form1.cpp" line="130"/>
        <source>CPU使用率(&amp;P)</source>
        <translation>CPU使用率(&amp;P)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="140"/>
        <source>表示番号(&amp;V)</source>
        <translation>表示番号(&amp;V)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="149"/>
        <source>順位で(&amp;R)</source>
        <translation>順位で(&amp;R)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="152"/>
        <source>配列で(&amp;I)</source>
        <translation>配列で(&amp;I)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="160"/>
        <source>表示控えめ(&amp;D)</source>
        <translation>表示控えめ(&amp;D)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="169"/>
        <source>&amp;Tapclockテスト</source>
        <translation>&amp;Tapclockテスト</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="189"/>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="190"/>
        <source>新規作成(&amp;N)</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="192"/>
        <source>開く(&amp;O)...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="194"/>
        <source>上書き保存(&amp;S)</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="197"/>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="198"/>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="199"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="201"/>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="202"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="205"/>
        <source>終了(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="207"/>
        <source>編集(&amp;E)</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="208"/>
        <source>SelectAll</source>
        <translation>SelectAll</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="210"/>
        <source>コピー(&amp;C)</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="212"/>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="220"/>
        <source>10%</source>
        <translation>10%</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="220"/>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="221"/>
        <source>90%</source>
        <translation>90%</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="221"/>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="228"/>
        <source>表示(&amp;V)</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="236"/>
        <source>表示番号 +10(&amp;U)</source>
        <translation>表示番号 +10(&amp;U)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="238"/>
        <source>表示番号 -10(&amp;D)</source>
        <translation>表示番号 -10(&amp;D)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="240"/>
        <source>先頭 (0)(&amp;H)</source>
        <translation>先頭 (0)(&amp;H)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="242"/>
        <source>最後 (257)(&amp;E)</source>
        <translation>最後 (257)(&amp;E)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="252"/>
        <source>Evolay: 遺伝的アルゴリズムで、打鍵時間と文章の統計からかな配列を探します。
CPU使用率 (Power 1/5/9/0 または F5) で探索を始め、Esc で止めます。
作業フォルダ: %1</source>
        <translation>Evolay: 遺伝的アルゴリズムで、打鍵時間と文章の統計からかな配列を探します。
CPU使用率 (Power 1/5/9/0 または F5) で探索を始め、Esc で止めます。
作業フォルダ: %1</translation>
    </message>
</context>
</TS>
