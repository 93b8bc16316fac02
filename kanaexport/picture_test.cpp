#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>
#include <filesystem>
#include <set>

#include "kanaexport/svg_png.h"
#include "kanatype/kana_test_layout.h"
#include "kanatype/layout_picture.h"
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
