#include "evolay/window/score_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TScoreChart::TScoreChart(const TScoreHistory& history, QWidget* parent)
    : QWidget(parent), mHistory(history) {
    setObjectName("ScoreChart");
    setMinimumSize(240, 160);
}

void TScoreChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const auto& points = mHistory.Points();
    const int line = fontMetrics().height();
    const QRectF plot = QRectF(rect()).adjusted(8, line + 8, -8, -(line + 8));
    p.setPen(palette().text().color());
    if (points.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("最良のスコアはまだありません"));
        return;
    }
    uint64_t low = points.front().score, high = low;
    for (const TScorePoint& pt : points) {
        low = std::min(low, pt.score);
        high = std::max(high, pt.score);
    }
    const uint32_t firstYear = points.front().year;
    const double years = std::max<uint32_t>(1, points.back().year - firstYear);
    const double span = high > low ? static_cast<double>(high - low) : 1.0;
    auto at = [&](const TScorePoint& pt) {
        return QPointF(plot.left() + plot.width() * (pt.year - firstYear) / years,
                       plot.bottom() - plot.height() * static_cast<double>(pt.score - low) / span);
    };
    p.setPen(QPen(palette().mid().color(), 1));
    p.drawRect(plot);
    // A step line: the best holds until a generation brings a better one.
    QPainterPath path(at(points.front()));
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF next = at(points[i]);
        path.lineTo(next.x(), path.currentPosition().y());
        path.lineTo(next);
    }
    // The last best holds up to now, at the right edge.
    path.lineTo(plot.right(), path.currentPosition().y());
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawPath(path);
    p.setPen(palette().text().color());
    const TScorePoint& last = points.back();
    p.drawText(QRectF(rect()).adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop,
               tr("最良 %1 (世代 %2)").arg(high).arg(firstYear));
    const auto seconds = static_cast<qulonglong>(last.runSeconds);
    p.drawText(QRectF(rect()).adjusted(8, 0, -8, -4), Qt::AlignLeft | Qt::AlignBottom,
               tr("最良 %1 (世代 %2, %3:%4:%5)")
                   .arg(last.score)
                   .arg(last.year)
                   .arg(seconds / 3600)
                   .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                   .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}
