<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ShownText</name>
    <message>
        <source>現時点の最高記録</source>
        <translation>現時点の最高記録</translation>
    </message>
    <message>
        <source>自動追尾</source>
        <translation>自動追尾</translation>
    </message>
    <message>
        <source>%1 を初期化</source>
        <translation>%1 を初期化</translation>
    </message>
    <message>
        <source>%1 を改良</source>
        <translation>%1 を改良</translation>
    </message>
    <message>
        <source>%1 を重複チェック</source>
        <translation>%1 を重複チェック</translation>
    </message>
    <message>
        <source>%1 [%2] に子作り (%3, %4)</source>
        <translation>%1 [%2] に子作り (%3, %4)</translation>
    </message>
    <message>
        <source>指 左 4:%1 3:%2 2:%3 1:%4 / 1:%5 2:%6 3:%7 4:%8 右</source>
        <translation>指 左 4:%1 3:%2 2:%3 1:%4 / 1:%5 2:%6 3:%7 4:%8 右</translation>
    </message>
    <message>
        <source>   計 1:%1 2:%2 3:%3 4:%4 / 左%5 右%6 / 罰%7%</source>
        <translation>   計 1:%1 2:%2 3:%3 4:%4 / 左%5 右%6 / 罰%7%</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (every setting takes its default)</source>
        <translation>%1 を開けません: %2 (設定はすべて既定値になります)</translation>
    </message>
    <message>
        <source>%1 names no key-time file (key Tapclock)</source>
        <translation>%1 に打鍵時間ファイルの指定がありません (キー Tapclock)</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (the key-time file named in %3)</source>
        <translation>%1 を開けません: %2 (%3 で指定された打鍵時間ファイル)</translation>
    </message>
    <message>
        <source>the key-time file %1 holds no valid line</source>
        <translation>打鍵時間ファイル %1 に有効な行がありません</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (a sample file named in %3)</source>
        <translation>%1 を開けません: %2 (%3 で指定されたサンプルファイル)</translation>
    </message>
    <message>
        <source>文字列サンプル</source>
        <translation>文字列サンプル</translation>
    </message>
    <message>
        <source>文字列サンプル内のカナ使用数</source>
        <translation>文字列サンプル内のカナ使用数</translation>
    </message>
    <message>
        <source>未使用の部品がある!!</source>
        <translation>未使用の部品がある!!</translation>
    </message>
    <message>
        <source>%1: seed %2, generation %3</source>
        <translation>%1: シード %2、世代 %3</translation>
    </message>
    <message>
        <source>子 突然変異 %1</source>
        <translation>子 突然変異 %1</translation>
    </message>
    <message>
        <source>記録更新!! [%1]</source>
        <translation>記録更新!! [%1]</translation>
    </message>
    <message>
        <source>%1 [%2] 突然変異 %3</source>
        <translation>%1 [%2] 突然変異 %3</translation>
    </message>
    <message>
        <source>%1世代で終了、%2に保存</source>
        <translation>%1世代で終了、%2に保存</translation>
    </message>
    <message>
        <source>%1世代で終了、保存できません: %2</source>
        <translation>%1世代で終了、保存できません: %2</translation>
    </message>
    <message>
        <source>%1 スナップショットを保存できません: %2</source>
        <translation>%1 スナップショットを保存できません: %2</translation>
    </message>
    <message>
        <source>打鍵数 %1 , time %2</source>
        <translation>打鍵数 %1 , time %2</translation>
    </message>
    <message>
        <source>左%1 [人%2 中%3 薬%4 小%5]</source>
        <translation>左%1 [人%2 中%3 薬%4 小%5]</translation>
    </message>
    <message>
        <source>右%1 [人%2 中%3 薬%4 小%5]</source>
        <translation>右%1 [人%2 中%3 薬%4 小%5]</translation>
    </message>
    <message>
        <source>上段%1 中段%2 下段%3 (良%4)</source>
        <translation>上段%1 中段%2 下段%3 (良%4)</translation>
    </message>
    <message>
        <source>交互%1 同指%2 跳躍%3 (良%4) 和音%5</source>
        <translation>交互%1 同指%2 跳躍%3 (良%4) 和音%5</translation>
    </message>
    <message>
        <source>Fit report: %1</source>
        <translation>適合レポート: %1</translation>
    </message>
    <message>
        <source>  score %1 = raw time %2 + finger penalty %3 (%4% of the score), as Evolay --rank prints it</source>
        <translation>  スコア %1 = 打鍵時間 %2 + 指の罰 %3 (スコアの %4%)、Evolay --rank と同じ</translation>
    </message>
    <message>
        <source>On the workspace&apos;s samples (each entry typed as often as its count; priced as the score prices it):</source>
        <translation>作業フォルダのサンプルで (各項目をその回数だけ打つ。スコアと同じ計算):</translation>
    </message>
    <message>
        <source>On the text %1 (priced as strokecost prices its lines&apos; key strings):</source>
        <translation>テキスト %1 で (strokecost と同じく各行のキー列で計算):</translation>
    </message>
    <message>
        <source>  kana                count    share   ms/kana  strokes/kana</source>
        <translation>  かな                 回数     割合   ms/かな     打鍵/かな</translation>
    </message>
    <message>
        <source>  time %1 ms for %2 strokes</source>
        <translation>  時間 %1 ms、打鍵 %2</translation>
    </message>
    <message>
        <source>  strokes per finger (one-kana entries, as the finger penalty counts them), % of strokes:</source>
        <translation>  指ごとの打鍵 (1かなの項目。指の罰と同じ数え方)、打鍵の %:</translation>
    </message>
    <message>
        <source>  strokes per finger, % of strokes:</source>
        <translation>  指ごとの打鍵、打鍵の %:</translation>
    </message>
    <message>
        <source>              L4    L3    L2    L1  |    R1    R2    R3    R4    left  right</source>
        <translation>              左4   左3   左2   左1  |   右1   右2   右3   右4      左    右</translation>
    </message>
    <message>
        <source>  share   %1</source>
        <translation>  割合    %1</translation>
    </message>
    <message>
        <source>  target  %1</source>
        <translation>  目標    %1</translation>
    </message>
    <message>
        <source>  hand alternation %1% and same finger %2% (two keys of one finger) of %3 stroke pairs; home row %4% of strokes (one-kana entries)</source>
        <translation>  打鍵の組 %3 のうち左右交互 %1%、同指 %2% (同じ指で続く2キー)。ホーム段は打鍵の %4% (1かなの項目)</translation>
    </message>
    <message>
        <source>  hand alternation %1% and same finger %2% (two keys of one finger) of %3 stroke pairs; home row %4% of strokes</source>
        <translation>  打鍵の組 %3 のうち左右交互 %1%、同指 %2% (同じ指で続く2キー)。ホーム段は打鍵の %4%</translation>
    </message>
    <message>
        <source>  costliest sample entries (keys priced alone x count):</source>
        <translation>  費用の大きいサンプル項目 (キーを単独で計算 x 回数):</translation>
    </message>
    <message>
        <source>  costliest kana pairs (keys priced alone x count):</source>
        <translation>  費用の大きいかなの組 (キーを単独で計算 x 回数):</translation>
    </message>
    <message>
        <source>    kana       keys                  count  ms each        ms in all</source>
        <translation>    かな       キー                   回数   ms/回          ms 合計</translation>
    </message>
    <message>
        <source>← スコア</source>
        <translation>← スコア</translation>
    </message>
    <message>
        <source>← 指ごとの打鍵 %</source>
        <translation>← 指ごとの打鍵 %</translation>
    </message>
    <message>
        <source>← 指の組・左右 %</source>
        <translation>← 指の組・左右 %</translation>
    </message>
</context>
<context>
    <name>TEvolayForm</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 日</translation>
    </message>
    <message>
        <source>Continue the run of seed %1 at generation %2, saved %3 ago in %4?
(No starts a new run; the snapshot stays.)</source>
        <translation>シード %1 の探索を世代 %2 から続けますか? (%3前に %4 に保存)
(「いいえ」で新しい探索を始めます。スナップショットは残ります。)</translation>
    </message>
    <message>
        <source>The run (seed %1, generation %2) has changed since it was last saved. Save it first?</source>
        <translation>探索 (シード %1、世代 %2) は最後に保存してから変わっています。先に保存しますか?</translation>
    </message>
    <message>
        <source>The run (seed %1, generation %2, %3) has changed since it was last saved. Save it first?</source>
        <translation>探索 (シード %1、世代 %2、%3) は最後に保存してから変わっています。先に保存しますか?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2</source>
        <translation>「%1」%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the unknown driver state %2; the run cannot go on</source>
        <translation>「%1」の探索の状態 %2 は不明です。探索を続けられません</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;: %2</source>
        <translation>ファイル「%1」を作れません: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved; it is left as it is.</source>
        <translation>&quot;%1&quot; は開いたか保存した後にディスク上で変わりました。そのままにします。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a run file; it is left as it is.</source>
        <translation>&quot;%1&quot; は実行ファイル (vy1) ではありません。そのままにします。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>CPU使用率(&amp;P)</source>
        <translation>CPU使用率(&amp;P)</translation>
    </message>
    <message>
        <source>表示番号(&amp;V)</source>
        <translation>表示番号(&amp;V)</translation>
    </message>
    <message>
        <source>順位で(&amp;R)</source>
        <translation>順位で(&amp;R)</translation>
    </message>
    <message>
        <source>配列で(&amp;I)</source>
        <translation>配列で(&amp;I)</translation>
    </message>
    <message>
        <source>表示控えめ(&amp;D)</source>
        <translation>表示控えめ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Tapclockテスト</source>
        <translation>&amp;Tapclockテスト</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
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
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>SelectAll</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>コピー(&amp;C)</translation>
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
        <translation>表示番号 +10(&amp;U)</translation>
    </message>
    <message>
        <source>表示番号 -10(&amp;D)</source>
        <translation>表示番号 -10(&amp;D)</translation>
    </message>
    <message>
        <source>先頭 (0)(&amp;H)</source>
        <translation>先頭 (0)(&amp;H)</translation>
    </message>
    <message>
        <source>最後 (257)(&amp;E)</source>
        <translation>最後 (257)(&amp;E)</translation>
    </message>
    <message>
        <source>Evolay: 遺伝的アルゴリズムで、打鍵時間と文章の統計からかな配列を探します。
CPU使用率 (Power 1/5/9/0 または F5) で探索を始め、Esc で止めます。
作業フォルダ: %1</source>
        <translation>Evolay: 遺伝的アルゴリズムで、打鍵時間と文章の統計からかな配列を探します。
CPU使用率 (Power 1/5/9/0 または F5) で探索を始め、Esc で止めます。
作業フォルダ: %1</translation>
    </message>
    <message>
        <source>配列ごとの経過行を隠す(&amp;L)</source>
        <translation>配列ごとの経過行を隠す(&amp;L)</translation>
    </message>
    <message>
        <source>停止中 - Power: 1/5/9/0 または F5 で開始  (seed %1)</source>
        <translation>停止中 - Power: 1/5/9/0 または F5 で開始  (seed %1)</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>ランダム配列</source>
        <translation>ランダム配列</translation>
    </message>
    <message>
        <source>改良</source>
        <translation>改良</translation>
    </message>
    <message>
        <source>重複チェック</source>
        <translation>重複チェック</translation>
    </message>
    <message>
        <source>子の生成</source>
        <translation>子の生成</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>不明な状態</source>
        <translation>不明な状態</translation>
    </message>
    <message>
        <source>実行中</source>
        <translation>実行中</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>  Power %1 %</source>
        <translation>  Power %1 %</translation>
    </message>
    <message>
        <source>  世代 %1 %2</source>
        <translation>  世代 %1 %2</translation>
    </message>
    <message>
        <source>  最良 %1 (%2 世代前)</source>
        <translation>  最良 %1 (%2 世代前)</translation>
    </message>
    <message>
        <source>  最良 -</source>
        <translation>  最良 -</translation>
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
        <translation>  モデル推定: 実測 %1/%2 組, ±%3 %</translation>
    </message>
    <message>
        <source>  実測時間: %1/%2 組</source>
        <translation>  実測時間: %1/%2 組</translation>
    </message>
    <message>
        <source>スコアの推移(&amp;C)...</source>
        <translation>スコアの推移(&amp;C)...</translation>
    </message>
    <message>
        <source>Evolay - スコアの推移</source>
        <translation>Evolay - スコアの推移</translation>
    </message>
    <message>
        <source>配列表示(&amp;L)</source>
        <translation>配列表示(&amp;L)</translation>
    </message>
    <message>
        <source>探索の経過と記録</source>
        <translation>探索の経過と記録</translation>
    </message>
    <message>
        <source>探索に使う CPU の割合 (0 で停止、1/5/9/0 のキーでも)</source>
        <translation>探索に使う CPU の割合 (0 で停止、1/5/9/0 のキーでも)</translation>
    </message>
    <message>
        <source>表示する配列の番号 (%1 で最良、%2 で探索中の配列を追う)</source>
        <translation>表示する配列の番号 (%1 で最良、%2 で探索中の配列を追う)</translation>
    </message>
    <message>
        <source>表示番号をスコアの順位として数えます</source>
        <translation>表示番号をスコアの順位として数えます</translation>
    </message>
    <message>
        <source>表示番号を集団の中の位置として数えます</source>
        <translation>表示番号を集団の中の位置として数えます</translation>
    </message>
    <message>
        <source>探索中の表示を減らして探索を速めます</source>
        <translation>探索中の表示を減らして探索を速めます</translation>
    </message>
    <message>
        <source>キー列を打って Enter: 打鍵時間ファイルでの時間をメモに書きます</source>
        <translation>キー列を打って Enter: 打鍵時間ファイルでの時間をメモに書きます</translation>
    </message>
    <message>
        <source>ダイアログの間は待機中</source>
        <translation>ダイアログの間は待機中</translation>
    </message>
    <message>
        <source>  seed %1 (時計から: &quot;%2&quot; は数ではありません)</source>
        <translation>  seed %1 (時計から: &quot;%2&quot; は数ではありません)</translation>
    </message>
</context>
<context>
    <name>TQtPrompts</name>
    <message>
        <source>配列ファイル</source>
        <translation>配列ファイル</translation>
    </message>
    <message>
        <source>評価に使うテキスト</source>
        <translation>評価に使うテキスト</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Init - 新規作成</translation>
    </message>
    <message>
        <source>RandomSeed</source>
        <translation>RandomSeed (乱数の種; 空欄なら時刻から)</translation>
    </message>
    <message>
        <source>vy1</source>
        <translation>vy1</translation>
    </message>
    <message>
        <source>text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>all</source>
        <translation>すべて</translation>
    </message>
</context>
<context>
    <name>TRunFile</name>
    <message>
        <source>is incomplete: the %1 section is missing</source>
        <translation>は不完全です: %1 セクションがありません</translation>
    </message>
    <message>
        <source>is incomplete: the %1 section is cut</source>
        <translation>は不完全です: %1 セクションが途中で切れています</translation>
    </message>
    <message>
        <source>is incomplete: the %1 section is empty</source>
        <translation>は不完全です: %1 セクションが空です</translation>
    </message>
    <message>
        <source>holds one layout, not a whole run</source>
        <translation>は配列ひとつだけで、探索全体ではありません</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>は空です</translation>
    </message>
    <message>
        <source>is not a run file</source>
        <translation>は探索のファイルではありません</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>はフォルダーです</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>を読めません: %1</translation>
    </message>
</context>
<context>
    <name>TScoreChart</name>
    <message>
        <source>最良のスコアはまだありません</source>
        <translation>最良のスコアはまだありません</translation>
    </message>
    <message>
        <source>最良 %1 (世代 %2, %3:%4:%5)</source>
        <translation>最良 %1 (世代 %2, %3:%4:%5)</translation>
    </message>
    <message>
        <source>スコア (重み付き ms、小さいほど良い)</source>
        <translation>スコア (重み付き ms、小さいほど良い)</translation>
    </message>
    <message>
        <source>世代</source>
        <translation>世代</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>no evaluation entry was loaded from the sample files: there is nothing to optimise</source>
        <translation>サンプルファイルから評価の項目がひとつも読めませんでした。最適化するものがありません</translation>
    </message>
    <message>
        <source>no key times were loaded: every key pair would cost the same default time, so the search would find nothing about your typing. Measure your key times with Tapclock (it writes save.log) and name that file in Evolay.ini (Tapclock=save.log)</source>
        <translation>打鍵時間が読めませんでした。どのキーの組も同じ既定の時間になり、探索はあなたの打鍵について何も見つけられません。Tapclock で打鍵時間を測り (save.log に書かれます)、そのファイルを Evolay.ini に書いてください (Tapclock=save.log)</translation>
    </message>
</context>
<context>
    <name>TSnapshotLock</name>
    <message>
        <source>cannot use the snapshot folder %1: %2</source>
        <translation>スナップショットのフォルダー %1 を使えません: %2</translation>
    </message>
    <message>
        <source>the snapshot folder %1 is in use by another Evolay process; one run writes a snapshot folder at a time: start this one in another workspace folder or choose another folder with --snapshot-dir DIR</source>
        <translation>スナップショットのフォルダー %1 はほかの Evolay のプロセスが使っています。ひとつのフォルダーに書く探索はひとつだけです。別の作業フォルダーで起動するか、--snapshot-dir DIR で別のフォルダーを選んでください</translation>
    </message>
    <message>
        <source>the snapshot folder %1 is in use by another Evolay process (process %2); one run writes a snapshot folder at a time: start this one in another workspace folder or choose another folder with --snapshot-dir DIR</source>
        <translation>スナップショットのフォルダー %1 はほかの Evolay のプロセス (プロセス %2) が使っています。ひとつのフォルダーに書く探索はひとつだけです。別の作業フォルダーで起動するか、--snapshot-dir DIR で別のフォルダーを選んでください</translation>
    </message>
    <message>
        <source>cannot lock the snapshot folder %1: %2</source>
        <translation>スナップショットのフォルダー %1 をロックできません: %2</translation>
    </message>
</context>
</TS>
