/*
 * Turns a run's score history into a chart. ScoreChartTexts formats the axis titles, three ticks
 * per axis and a summary of the last best. TScoreChart::paintEvent lays those texts around a plot
 * rectangle and draws the history as a step line. Both go through RangeOf, so each tick label and
 * the place its mark is drawn come from the same low, high, first and last values. The widget
 * keeps only a reference to the history and reads it anew at each paint.
 */
#include "evolay/window/score_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

struct TRange {
    uint64_t low, high;
    uint32_t firstYear, lastYear;
};

// Needs at least one point, since it reads front(). The score bounds are searched over every
// point, but the years come from the first and last points, so the points are taken to be in
// generation order.
TRange RangeOf(const std::vector<TScorePoint>& points) {
    TRange r{points.front().score, points.front().score, points.front().year, points.back().year};
    for (const TScorePoint& pt : points) {
        r.low = std::min(r.low, pt.score);
        r.high = std::max(r.high, pt.score);
    }
    return r;
}

}  // namespace

TScoreChartTexts ScoreChartTexts(const std::vector<TScorePoint>& points) {
    TScoreChartTexts t;
    t.scoreTitle = TScoreChart::tr("スコア (重み付き ms、小さいほど良い)");
    t.generationTitle = TScoreChart::tr("世代");
    if (points.empty()) return t;
    const TRange r = RangeOf(points);
    t.scoreTicks[0] = QString::number(r.high);
    // Integer halving: scores 1000 to 1201 give a middle tick of 1100, not 1100.5, and paintEvent
    // puts that mark at 1100 as well.
    t.scoreTicks[1] = QString::number(r.low + (r.high - r.low) / 2);
    t.scoreTicks[2] = QString::number(r.low);
    t.generationTicks[0] = QString::number(r.firstYear);
    t.generationTicks[1] = QString::number(r.firstYear + (r.lastYear - r.firstYear) / 2);
    t.generationTicks[2] = QString::number(r.lastYear);
    const TScorePoint& last = points.back();
    // The running time is split into hours, then minutes and seconds padded to two digits, so 3725
    // seconds shows as 1:02:05.
    const auto seconds = static_cast<qulonglong>(last.runSeconds);
    t.summary = TScoreChart::tr("最良 %1 (世代 %2, %3:%4:%5)")
                    .arg(last.score)
                    .arg(last.year)
                    .arg(seconds / 3600)
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return t;
}

TScoreChart::TScoreChart(const TScoreHistory& history, QWidget* parent)
    : QWidget(parent), mHistory(history) {
    setObjectName("ScoreChart");
    setMinimumSize(280, 180);
}

void TScoreChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const auto& points = mHistory.Points();
    p.setPen(palette().text().color());
    if (points.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("最良のスコアはまだありません"));
        return;
    }
    const TScoreChartTexts texts = ScoreChartTexts(points);
    const TRange r = RangeOf(points);
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    int tickWidth = 0;
    for (const QString& tick : texts.scoreTicks)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(tick));
    // Above: the score axis's title and the last best; left: the score
    // ticks; below: the generation ticks and the generation axis's title.
    const QRectF plot =
        QRectF(rect()).adjusted(tickWidth + 14, 2 * line + 8, -12, -(2 * line + 10));
    const QRectF whole = QRectF(rect()).adjusted(8, 4, -8, -4);
    p.drawText(whole, Qt::AlignLeft | Qt::AlignTop, texts.scoreTitle);
    p.drawText(QRectF(whole.left(), whole.top() + line, whole.width(), line),
               Qt::AlignLeft | Qt::AlignTop, texts.summary);
    // At least one generation and one score unit serve as divisors. A history of one point, or of
    // equal scores, is then drawn at the left edge and the bottom instead of dividing by zero.
    const double years = std::max<uint32_t>(1, r.lastYear - r.firstYear);
    const double span = r.high > r.low ? static_cast<double>(r.high - r.low) : 1.0;
    auto xOf = [&](uint32_t year) {
        return plot.left() + plot.width() * (year - r.firstYear) / years;
    };
    auto yOf = [&](uint64_t score) {
        return plot.bottom() - plot.height() * static_cast<double>(score - r.low) / span;
    };
    // Each tick where its value is (the middle ones are whole numbers).
    const double ys[3] = {yOf(r.high), yOf(r.low + (r.high - r.low) / 2), yOf(r.low)};
    const double xs[3] = {xOf(r.firstYear), xOf(r.firstYear + (r.lastYear - r.firstYear) / 2),
                          xOf(r.lastYear)};
    p.setPen(QPen(palette().mid().color(), 1));
    p.drawRect(plot);
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(plot.left() - 4, ys[i]), QPointF(plot.left(), ys[i]));
        p.drawLine(QPointF(xs[i], plot.bottom()), QPointF(xs[i], plot.bottom() + 4));
    }
    p.setPen(palette().text().color());
    for (int i = 0; i < 3; ++i) {
        p.drawText(QRectF(whole.left(), ys[i] - line / 2.0, tickWidth, line),
                   Qt::AlignRight | Qt::AlignVCenter, texts.scoreTicks[i]);
        const Qt::Alignment along = i == 0   ? Qt::AlignLeft
                                    : i == 1 ? Qt::AlignHCenter
                                             : Qt::AlignRight;
        const double w = fm.horizontalAdvance(texts.generationTicks[i]) + 2;
        // The left label starts at its mark and the right one ends there, so neither runs past the
        // plot's sides. The middle one is centred on its mark.
        const double left = i == 0 ? xs[i] : i == 1 ? xs[i] - w / 2 : xs[i] - w;
        p.drawText(QRectF(left, plot.bottom() + 5, w, line), along | Qt::AlignTop,
                   texts.generationTicks[i]);
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 5 + line, plot.width(), line),
               Qt::AlignHCenter | Qt::AlignTop, texts.generationTitle);

    auto at = [&](const TScorePoint& pt) { return QPointF(xOf(pt.year), yOf(pt.score)); };
    // A step line: the best holds until a generation brings a better one.
    QPainterPath path(at(points.front()));
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF next = at(points[i]);
        // The line goes across at the old best first, then down or up to the new one. At equal
        // scores the second segment has no length.
        path.lineTo(next.x(), path.currentPosition().y());
        path.lineTo(next);
    }
    // The last best holds up to now, at the right edge.
    path.lineTo(plot.right(), path.currentPosition().y());
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawPath(path);
}
