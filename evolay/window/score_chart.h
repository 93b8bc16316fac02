// TScoreChart: the best score over the generations of the run, drawn with a
// plain painter for the widget's size and device pixel ratio: a step line
// from generation to generation (lower is better) on two labelled axes, the
// score in weighted ms up the left and the generation along the bottom, and
// the last best with the running time above it, so that a user sees whether
// the search still improves.
#pragma once

#include <QString>
#include <QWidget>

#include "evolay/app/run_status.h"

// The texts around the chart for the points of a history (not empty): the
// axes' titles, the score at the top, middle and bottom of the left axis,
// the generation at the left, middle and right of the bottom axis, and the
// line on the last best, in the window's language.
struct TScoreChartTexts {
    QString scoreTitle, generationTitle, summary;
    QString scoreTicks[3];       // top (worst) to bottom (best)
    QString generationTicks[3];  // left to right
};
TScoreChartTexts ScoreChartTexts(const std::vector<TScorePoint>& points);

class TScoreChart : public QWidget {
    Q_OBJECT
public:
    // The history must outlive the chart.
    explicit TScoreChart(const TScoreHistory& history, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(480, 300); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TScoreHistory& mHistory;
};
