<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TViewForm</name>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Prev</source>
        <translation>&amp;Prev</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>tapview: save.log に測った打鍵時間を、キーボードの図の上に示します。
作業フォルダ: %1</source>
        <translation>tapview: shows the key times measured in save.log over a drawing of the keyboard.
Working folder: %1</translation>
    </message>
    <message>
        <source>cannot read %1 in %2 (to view another folder, start tapview there: cd FOLDER &amp;&amp; tapview)</source>
        <translation>cannot read %1 in %2 (to view another folder, start tapview there: cd FOLDER &amp;&amp; tapview)</translation>
    </message>
    <message>
        <source>Time (平均時間)</source>
        <translation>Time (average)</translation>
    </message>
    <message>
        <source>DataCnt (測定回数)</source>
        <translation>DataCnt (samples)</translation>
    </message>
    <message>
        <source>StdDev (偏差値)</source>
        <translation>StdDev (standard score)</translation>
    </message>
    <message>
        <source>%1 line(s) of %2 could not be read</source>
        <translation>%1 line(s) of %2 could not be read</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;background:#00ffff&apos;&gt;&amp;nbsp;速い (40 以下)&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#ffaaaa&apos;&gt;&amp;nbsp;平均 (50)&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#ff0000&apos;&gt;&amp;nbsp;遅い (70 以上)&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#c0c0c0&apos;&gt;&amp;nbsp;未測定&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#c0c0c0;color:#800080&apos;&gt;&lt;i&gt;&amp;nbsp;推定&amp;nbsp;&lt;/i&gt;&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;background:#00ffff&apos;&gt;&amp;nbsp;fast (≤ 40)&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#ffaaaa&apos;&gt;&amp;nbsp;mean (50)&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#ff0000&apos;&gt;&amp;nbsp;slow (≥ 70)&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#c0c0c0&apos;&gt;&amp;nbsp;not measured&amp;nbsp;&lt;/span&gt; &lt;span style=&apos;background:#c0c0c0;color:#800080&apos;&gt;&lt;i&gt;&amp;nbsp;estimated&amp;nbsp;&lt;/i&gt;&lt;/span&gt;</translation>
    </message>
    <message>
        <source>%1: not measured; estimated %2 ms ±%3 %</source>
        <translation>%1: not measured; estimated %2 ms ±%3 %</translation>
    </message>
    <message>
        <source>%1: not measured</source>
        <translation>%1: not measured</translation>
    </message>
    <message>
        <source>%1: %2 ms, %3 samples</source>
        <translation>%1: %2 ms, %3 samples</translation>
    </message>
    <message>
        <source> (model %1 ms ±%2 %)</source>
        <translation> (model %1 ms ±%2 %)</translation>
    </message>
</context>
</TS>
