<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TEvolayForm</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>Continue the run of seed %1 at generation %2, saved %3 ago in %4?
(No starts a new run; the snapshot stays.)</source>
        <translation>Continue the run of seed %1 at generation %2, saved %3 ago in %4?
(No starts a new run; the snapshot stays.)</translation>
    </message>
    <message>
        <source>The run (seed %1, generation %2) has changed since it was last saved. Save it first?</source>
        <translation>The run (seed %1, generation %2) has changed since it was last saved. Save it first?</translation>
    </message>
    <message>
        <source>The run (seed %1, generation %2, %3) has changed since it was last saved. Save it first?</source>
        <translation>The run (seed %1, generation %2, %3) has changed since it was last saved. Save it first?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2</source>
        <translation>&quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the unknown driver state %2; the run cannot go on</source>
        <translation>&quot;%1&quot; holds the unknown driver state %2; the run cannot go on</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;: %2</source>
        <translation>Cannot create file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved; it is left as it is.</source>
        <translation>&quot;%1&quot; was changed on disk since it was opened or saved; it is left as it is.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a run file; it is left as it is.</source>
        <translation>&quot;%1&quot; is not a run file; it is left as it is.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>CPU使用率(&amp;P)</source>
        <translation>CPU &amp;power</translation>
    </message>
    <message>
        <source>表示番号(&amp;V)</source>
        <translation>&amp;View number</translation>
    </message>
    <message>
        <source>順位で(&amp;R)</source>
        <translation>By &amp;rank</translation>
    </message>
    <message>
        <source>配列で(&amp;I)</source>
        <translation>By &amp;index</translation>
    </message>
    <message>
        <source>表示控えめ(&amp;D)</source>
        <translation>Sparing &amp;display</translation>
    </message>
    <message>
        <source>&amp;Tapclockテスト</source>
        <translation>&amp;Tapclock test</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>10%</source>
        <translation>10%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>90%</source>
        <translation>90%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>表示番号 +10(&amp;U)</source>
        <translation>View number +10 (&amp;U)</translation>
    </message>
    <message>
        <source>表示番号 -10(&amp;D)</source>
        <translation>View number -10 (&amp;D)</translation>
    </message>
    <message>
        <source>先頭 (0)(&amp;H)</source>
        <translation>&amp;First (0)</translation>
    </message>
    <message>
        <source>最後 (257)(&amp;E)</source>
        <translation>&amp;Last (257)</translation>
    </message>
    <message>
        <source>Evolay: 遺伝的アルゴリズムで、打鍵時間と文章の統計からかな配列を探します。
CPU使用率 (Power 1/5/9/0 または F5) で探索を始め、Esc で止めます。
作業フォルダ: %1</source>
        <translation>Evolay: searches a kana layout with a genetic algorithm, from key times and text statistics.
Start the search with the CPU power (Power 1/5/9/0 or F5), stop it with Esc.
Working folder: %1</translation>
    </message>
    <message>
        <source>配列ごとの経過行を隠す(&amp;L)</source>
        <translation>Hide per-&amp;layout progress lines</translation>
    </message>
    <message>
        <source>停止中 - Power: 1/5/9/0 または F5 で開始  (seed %1)</source>
        <translation>Paused - Power: 1/5/9/0 or F5 to start  (seed %1)</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>start</translation>
    </message>
    <message>
        <source>ランダム配列</source>
        <translation>random layouts</translation>
    </message>
    <message>
        <source>改良</source>
        <translation>improve</translation>
    </message>
    <message>
        <source>重複チェック</source>
        <translation>duplicate check</translation>
    </message>
    <message>
        <source>子の生成</source>
        <translation>children</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>end of run</translation>
    </message>
    <message>
        <source>不明な状態</source>
        <translation>unknown state</translation>
    </message>
    <message>
        <source>実行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>  Power %1 %</source>
        <translation>  Power %1 %</translation>
    </message>
    <message>
        <source>  世代 %1 %2</source>
        <translation>  gen %1 %2</translation>
    </message>
    <message>
        <source>  最良 %1 (%2 世代前)</source>
        <translation>  best %1 (age %2)</translation>
    </message>
    <message>
        <source>  最良 -</source>
        <translation>  best -</translation>
    </message>
    <message>
        <source>  %1 steps/s</source>
        <translation>  %1 steps/s</translation>
    </message>
    <message>
        <source>  seed %1</source>
        <translation>  seed %1</translation>
    </message>
    <message>
        <source>スコアの推移(&amp;C)...</source>
        <translation>Score &amp;chart...</translation>
    </message>
    <message>
        <source>Evolay - スコアの推移</source>
        <translation>Evolay - score chart</translation>
    </message>
    <message>
        <source>← スコア</source>
        <translation>← score</translation>
    </message>
    <message>
        <source>← 指ごとの打鍵 %</source>
        <translation>← strokes per finger %</translation>
    </message>
    <message>
        <source>← 指の組・左右 %</source>
        <translation>← finger pairs, hands %</translation>
    </message>
    <message>
        <source>ダイアログの間は待機中</source>
        <translation>Waiting while a dialog is open</translation>
    </message>
    <message>
        <source>  seed %1 (時計から: &quot;%2&quot; は数ではありません)</source>
        <translation>  seed %1 (from the clock: &quot;%2&quot; is not a number)</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>配列ファイル</source>
        <translation>Layout file</translation>
    </message>
    <message>
        <source>評価に使うテキスト</source>
        <translation>Text to evaluate with</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Init - new run</translation>
    </message>
    <message>
        <source>RandomSeed</source>
        <translation>RandomSeed (empty: from the clock)</translation>
    </message>
    <message>
        <source>vy1</source>
        <translation>vy1</translation>
    </message>
    <message>
        <source>text</source>
        <translation>text</translation>
    </message>
    <message>
        <source>all</source>
        <translation>all</translation>
    </message>
</context>
<context>
    <name>TRunFile</name>
    <message>
        <source>is incomplete: the %1 section is missing</source>
        <translation>is incomplete: the %1 section is missing</translation>
    </message>
    <message>
        <source>is incomplete: the %1 section is cut</source>
        <translation>is incomplete: the %1 section is cut</translation>
    </message>
    <message>
        <source>is incomplete: the %1 section is empty</source>
        <translation>is incomplete: the %1 section is empty</translation>
    </message>
    <message>
        <source>holds one layout, not a whole run</source>
        <translation>holds one layout, not a whole run</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>is empty</translation>
    </message>
    <message>
        <source>is not a run file</source>
        <translation>is not a run file</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>TScoreChart</name>
    <message>
        <source>最良のスコアはまだありません</source>
        <translation>No best score yet</translation>
    </message>
    <message>
        <source>最良 %1 (世代 %2)</source>
        <translation>best %1 (generation %2)</translation>
    </message>
    <message>
        <source>最良 %1 (世代 %2, %3:%4:%5)</source>
        <translation>best %1 (generation %2, %3:%4:%5)</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>no evaluation entry was loaded from the sample files: there is nothing to optimise</source>
        <translation>no evaluation entry was loaded from the sample files: there is nothing to optimise</translation>
    </message>
    <message>
        <source>no key times were loaded: every key pair would cost the same default time, so the search would find nothing about your typing. Measure your key times with Tapclock (it writes save.log) and name that file in Evolay.ini (Tapclock=save.log)</source>
        <translation>no key times were loaded: every key pair would cost the same default time, so the search would find nothing about your typing. Measure your key times with Tapclock (it writes save.log) and name that file in Evolay.ini (Tapclock=save.log)</translation>
    </message>
</context>
<context>
    <name>TSnapshotLock</name>
    <message>
        <source>cannot use the snapshot folder %1: %2</source>
        <translation>cannot use the snapshot folder %1: %2</translation>
    </message>
    <message>
        <source>the snapshot folder %1 is in use by another Evolay process; one run writes a snapshot folder at a time: start this one in another workspace folder or choose another folder with --snapshot-dir DIR</source>
        <translation>the snapshot folder %1 is in use by another Evolay process; one run writes a snapshot folder at a time: start this one in another workspace folder or choose another folder with --snapshot-dir DIR</translation>
    </message>
    <message>
        <source>the snapshot folder %1 is in use by another Evolay process (process %2); one run writes a snapshot folder at a time: start this one in another workspace folder or choose another folder with --snapshot-dir DIR</source>
        <translation>the snapshot folder %1 is in use by another Evolay process (process %2); one run writes a snapshot folder at a time: start this one in another workspace folder or choose another folder with --snapshot-dir DIR</translation>
    </message>
    <message>
        <source>cannot lock the snapshot folder %1: %2</source>
        <translation>cannot lock the snapshot folder %1: %2</translation>
    </message>
</context>
</TS>
