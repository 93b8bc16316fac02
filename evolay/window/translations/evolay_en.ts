<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ShownText</name>
    <message>
        <source>現時点の最高記録</source>
        <translation>Best so far</translation>
    </message>
    <message>
        <source>自動追尾</source>
        <translation>Following the search</translation>
    </message>
    <message>
        <source>%1 を初期化</source>
        <translation>initialising %1</translation>
    </message>
    <message>
        <source>%1 を改良</source>
        <translation>improving %1</translation>
    </message>
    <message>
        <source>%1 を重複チェック</source>
        <translation>checking %1 for duplicates</translation>
    </message>
    <message>
        <source>%1 [%2] に子作り (%3, %4)</source>
        <translation>breeding %1 [%2] (%3, %4)</translation>
    </message>
    <message>
        <source>指 左 4:%1 3:%2 2:%3 1:%4 / 1:%5 2:%6 3:%7 4:%8 右</source>
        <translation>fingers L 4:%1 3:%2 2:%3 1:%4 / 1:%5 2:%6 3:%7 4:%8 R</translation>
    </message>
    <message>
        <source>   計 1:%1 2:%2 3:%3 4:%4 / 左%5 右%6 / 罰%7%</source>
        <translation>   sum 1:%1 2:%2 3:%3 4:%4 / L%5 R%6 / penalty %7%</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (every setting takes its default)</source>
        <translation>cannot open %1: %2 (every setting takes its default)</translation>
    </message>
    <message>
        <source>%1 names no key-time file (key Tapclock)</source>
        <translation>%1 names no key-time file (key Tapclock)</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (the key-time file named in %3)</source>
        <translation>cannot open %1: %2 (the key-time file named in %3)</translation>
    </message>
    <message>
        <source>the key-time file %1 holds no valid line</source>
        <translation>the key-time file %1 holds no valid line</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (a sample file named in %3)</source>
        <translation>cannot open %1: %2 (a sample file named in %3)</translation>
    </message>
    <message>
        <source>文字列サンプル</source>
        <translation>Text samples</translation>
    </message>
    <message>
        <source>文字列サンプル内のカナ使用数</source>
        <translation>Kana used in the text samples</translation>
    </message>
    <message>
        <source>未使用の部品がある!!</source>
        <translation>Some parts are not used!!</translation>
    </message>
    <message>
        <source>%1: seed %2, generation %3</source>
        <translation>%1: seed %2, generation %3</translation>
    </message>
    <message>
        <source>子 突然変異 %1</source>
        <translation>child mutation %1</translation>
    </message>
    <message>
        <source>記録更新!! [%1]</source>
        <translation>New record!! [%1]</translation>
    </message>
    <message>
        <source>%1 [%2] 突然変異 %3</source>
        <translation>%1 [%2] mutation %3</translation>
    </message>
    <message>
        <source>%1世代で終了、%2に保存</source>
        <translation>Stopped at generation %1, saved in %2</translation>
    </message>
    <message>
        <source>%1世代で終了、保存できません: %2</source>
        <translation>Stopped at generation %1, cannot save: %2</translation>
    </message>
    <message>
        <source>%1 スナップショットを保存できません: %2</source>
        <translation>%1 cannot save the snapshot: %2</translation>
    </message>
    <message>
        <source>打鍵数 %1 , time %2</source>
        <translation>strokes %1 , time %2</translation>
    </message>
    <message>
        <source>左%1 [人%2 中%3 薬%4 小%5]</source>
        <translation>L %1 [index %2 middle %3 ring %4 little %5]</translation>
    </message>
    <message>
        <source>右%1 [人%2 中%3 薬%4 小%5]</source>
        <translation>R %1 [index %2 middle %3 ring %4 little %5]</translation>
    </message>
    <message>
        <source>上段%1 中段%2 下段%3 (良%4)</source>
        <translation>top row %1 home row %2 bottom row %3 (good %4)</translation>
    </message>
    <message>
        <source>交互%1 同指%2 跳躍%3 (良%4) 和音%5</source>
        <translation>alternation %1 same finger %2 row jump %3 (good %4) chord %5</translation>
    </message>
    <message>
        <source>Fit report: %1</source>
        <translation>Fit report: %1</translation>
    </message>
    <message>
        <source>  score %1 = raw time %2 + finger penalty %3 (%4% of the score), as Evolay --rank prints it</source>
        <translation>  score %1 = raw time %2 + finger penalty %3 (%4% of the score), as Evolay --rank prints it</translation>
    </message>
    <message>
        <source>On the workspace&apos;s samples (each entry typed as often as its count; priced as the score prices it):</source>
        <translation>On the workspace&apos;s samples (each entry typed as often as its count; priced as the score prices it):</translation>
    </message>
    <message>
        <source>On the text %1 (priced as strokecost prices its lines&apos; key strings):</source>
        <translation>On the text %1 (priced as strokecost prices its lines&apos; key strings):</translation>
    </message>
    <message>
        <source>  kana                count    share   ms/kana  strokes/kana</source>
        <translation>  kana                count    share   ms/kana  strokes/kana</translation>
    </message>
    <message>
        <source>  time %1 ms for %2 strokes</source>
        <translation>  time %1 ms for %2 strokes</translation>
    </message>
    <message>
        <source>  strokes per finger (one-kana entries, as the finger penalty counts them), % of strokes:</source>
        <translation>  strokes per finger (one-kana entries, as the finger penalty counts them), % of strokes:</translation>
    </message>
    <message>
        <source>  strokes per finger, % of strokes:</source>
        <translation>  strokes per finger, % of strokes:</translation>
    </message>
    <message>
        <source>              L4    L3    L2    L1  |    R1    R2    R3    R4    left  right</source>
        <translation>              L4    L3    L2    L1  |    R1    R2    R3    R4    left  right</translation>
    </message>
    <message>
        <source>  share   %1</source>
        <translation>  share   %1</translation>
    </message>
    <message>
        <source>  target  %1</source>
        <translation>  target  %1</translation>
    </message>
    <message>
        <source>  hand alternation %1% and same finger %2% (two keys of one finger) of %3 stroke pairs; home row %4% of strokes (one-kana entries)</source>
        <translation>  hand alternation %1% and same finger %2% (two keys of one finger) of %3 stroke pairs; home row %4% of strokes (one-kana entries)</translation>
    </message>
    <message>
        <source>  hand alternation %1% and same finger %2% (two keys of one finger) of %3 stroke pairs; home row %4% of strokes</source>
        <translation>  hand alternation %1% and same finger %2% (two keys of one finger) of %3 stroke pairs; home row %4% of strokes</translation>
    </message>
    <message>
        <source>  costliest sample entries (keys priced alone x count):</source>
        <translation>  costliest sample entries (keys priced alone x count):</translation>
    </message>
    <message>
        <source>  costliest kana pairs (keys priced alone x count):</source>
        <translation>  costliest kana pairs (keys priced alone x count):</translation>
    </message>
    <message>
        <source>    kana       keys                  count  ms each        ms in all</source>
        <translation>    kana       keys                  count  ms each        ms in all</translation>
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
</context>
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
        <source>  モデル推定: 実測 %1/%2 組, ±%3 %</source>
        <translation>  model estimates: %1/%2 pairs measured, ±%3 %</translation>
    </message>
    <message>
        <source>  実測時間: %1/%2 組</source>
        <translation>  measured times: %1/%2 pairs</translation>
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
        <source>配列表示(&amp;L)</source>
        <translation>&amp;Layouts</translation>
    </message>
    <message>
        <source>探索の経過と記録</source>
        <translation>The search&apos;s progress and records</translation>
    </message>
    <message>
        <source>探索に使う CPU の割合 (0 で停止、1/5/9/0 のキーでも)</source>
        <translation>The share of the CPU the search uses (0 stops it; also the keys 1/5/9/0)</translation>
    </message>
    <message>
        <source>表示する配列の番号 (%1 で最良、%2 で探索中の配列を追う)</source>
        <translation>The number of the layout shown (%1: the best, %2: follow the layout under work)</translation>
    </message>
    <message>
        <source>表示番号をスコアの順位として数えます</source>
        <translation>Count the view number as the rank by score</translation>
    </message>
    <message>
        <source>表示番号を集団の中の位置として数えます</source>
        <translation>Count the view number as the place in the population</translation>
    </message>
    <message>
        <source>探索中の表示を減らして探索を速めます</source>
        <translation>Draw less while searching, so that the search runs faster</translation>
    </message>
    <message>
        <source>キー列を打って Enter: 打鍵時間ファイルでの時間をメモに書きます</source>
        <translation>Type keys and press Enter: their time by the key-time file goes into the memo</translation>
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
        <source>最良 %1 (世代 %2, %3:%4:%5)</source>
        <translation>best %1 (generation %2, %3:%4:%5)</translation>
    </message>
    <message>
        <source>スコア (重み付き ms、小さいほど良い)</source>
        <translation>score (weighted ms, lower is better)</translation>
    </message>
    <message>
        <source>世代</source>
        <translation>generation</translation>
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
