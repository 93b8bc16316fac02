// TScoreChart: the best score over the generations of the run, drawn with a
// plain painter for the widget's size and device pixel ratio: a line from
// generation to generation (lower is better), the first and the last best
// and the running time written beside it, so that a user sees whether the
// search still improves.
#pragma once

#include <QWidget>

#include "evolay/app/run_status.h"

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
