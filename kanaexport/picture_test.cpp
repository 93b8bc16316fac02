#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "kanaexport/svg_png.h"
#include "kanatype/kana_test_layout.h"
#include "kanatype/layout_picture.h"
#include "layout/layout_text.h"
#include "testsupport/scratch_dir.h"

namespace {

TEST(LayoutSvg, IsWellFormedAndNamesEveryPartOfTheLayout) {
    const Gene layout = ExportTestLayout();
    const str svg = LayoutSvg(layout);
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::set<QString> texts;
    int width = 0, height = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"svg") {
            width = xml.attributes().value("width").toInt();
            height = xml.attributes().value("height").toInt();
        }
        if (xml.isStartElement() && xml.name() == u"text")
            texts.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(width, PICTURE_WIDTH);
    EXPECT_EQ(height, PICTURE_HEIGHT);
    // Each kana is the whole text of one element; so are the shift parts.
    for (unsigned p = 0; p < PART_SHIFT_A; ++p) {
        const QString kana = QString::fromUtf8(std::string(PART_KANA_UTF8 + 3 * p, 3));
        EXPECT_EQ(texts.count(kana), 1u) << kana.toStdString();
    }
    EXPECT_EQ(texts.count(QStringLiteral("★")), 1u);
    EXPECT_EQ(texts.count(QStringLiteral("☆")), 1u);
    // Key characters that XML reserves arrive intact.
    for (const char* key : {"'", "\\", "-", ";"}) EXPECT_EQ(texts.count(key), 1u) << key;
    // The finger report as the batch mode prints it.
    bool fingers = false;
    for (const QString& t : texts) fingers |= t.startsWith(QStringLiteral("指 左 4:"));
    EXPECT_TRUE(fingers);
    // Each summary line has what it holds written beside it.
    for (const str& label : SummaryLineLabels())
        EXPECT_EQ(texts.count(QString::fromStdString(label)), 1u) << label;
}

// The elements of an SVG document, each with its attributes and the text it
// holds; fails the test when the document is not well-formed.
struct TSvgElement {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    QString Attr(const char* a) const {
        return attributes.value(QString::fromLatin1(a)).toString();
    }
};
std::vector<TSvgElement> ParseSvg(const str& svg) {
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::vector<TSvgElement> out;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        TSvgElement e{xml.name().toString(), xml.attributes(), QString()};
        if (e.name == u"text") e.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        out.push_back(e);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// The fill of the key cell whose key character is c.
QString KeyFill(const std::vector<TSvgElement>& svg, char c) {
    // Each key is a rect followed by the text of its key character.
    for (size_t i = 0; i + 1 < svg.size(); ++i)
        if (svg[i].name == u"rect" && svg[i + 1].name == u"text" &&
            svg[i + 1].text == QString(QChar::fromLatin1(c)))
            return svg[i].Attr("fill");
    ADD_FAILURE() << "no key " << c;
    return QString();
}

TEST(HeatSvg, TintsKeysByStrokesWithShareAndLegend) {
    const Gene layout = ExportTestLayout();
    uint64_t strokes[KEY_MAX] = {};
    strokes[dvorak.Pos('a')] = 30;  // the most struck key: full red
    strokes[dvorak.Pos('h')] = 10;
    const std::vector<TSvgElement> svg = ParseSvg(HeatSvg(layout, strokes, "text.txt"));
    EXPECT_EQ(KeyFill(svg, 'a'), "#d7301f");
    EXPECT_EQ(KeyFill(svg, 'o'), "#ffffff");
    // A third of the largest count: a third of the way from white to red.
    EXPECT_EQ(KeyFill(svg, 'h'), "#f2bab4");  // ff d7, ff 30, ff 1f at 1/3
    std::multiset<QString> texts;
    for (const TSvgElement& e : svg)
        if (e.name == u"text") texts.insert(e.text);
    EXPECT_EQ(texts.count("75.0%"), 1u);
    EXPECT_EQ(texts.count("25.0%"), 1u);
    EXPECT_EQ(texts.count("0.0%"), 31u);  // the other unshifted keys
    bool legend = false, total = false;
    for (const QString& t : texts) {
        legend |= t.startsWith("0% .. 75.0% of the strokes on one key");
        total |= t.startsWith("strokes on text.txt: 40 in all");
    }
    EXPECT_TRUE(legend);
    EXPECT_TRUE(total);
}

TEST(CompareSvg, RingsExactlyTheKanaThatMoved) {
    const Gene a = ExportTestLayout();
    Gene b = a;
    Place(b, 'a', "は");  // か and は change keys
    const auto rings = [](const std::vector<TSvgElement>& svg) {
        std::vector<QString> ringed;
        for (size_t i = 0; i + 1 < svg.size(); ++i)
            if (svg[i].name == u"circle") ringed.push_back(svg[i + 1].text);
        return ringed;
    };
    const std::vector<TSvgElement> svg = ParseSvg(CompareSvg(a, "a.vy1", b, "b.vy1"));
    // Each of the two kana is ringed in both keyboards.
    std::vector<QString> ringed = rings(svg);
    std::sort(ringed.begin(), ringed.end());
    EXPECT_EQ(ringed, (std::vector<QString>{"か", "か", "は", "は"}));
    ASSERT_FALSE(svg.empty());
    EXPECT_GT(svg[0].Attr("height").toInt(), PICTURE_HEIGHT);
    bool names = false, count = false;
    for (const TSvgElement& e : svg) {
        names |= e.text == "B: b.vy1";
        count |= e.text.contains("(2 kana)");
    }
    EXPECT_TRUE(names);
    EXPECT_TRUE(count);
    EXPECT_TRUE(rings(ParseSvg(CompareSvg(a, "a", a, "a"))).empty());
}

TEST(WriteSvgAsPng, WritesAnImageOfThePictureSize) {
    testsupport::TScratchDir scratch("kanaexport");
    const std::string path = scratch / "layout.png";
    WriteSvgAsPng(LayoutSvg(ExportTestLayout()), path);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
    EXPECT_EQ(image.width(), PICTURE_WIDTH);
    EXPECT_EQ(image.height(), PICTURE_HEIGHT);
    // Not a blank page: the key frames and kana leave dark pixels.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 500);
    std::filesystem::remove(path);

    EXPECT_THROW(WriteSvgAsPng("<svg", path), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
