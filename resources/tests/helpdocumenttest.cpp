// The help document beside the programs: the organizer's "帮助" reads it as UTF-8 HTML into a help window.
// Chinese texts here are QStringLiterals (UTF-16 from the UTF-8 source), never narrow literals, which this
// tree compiles to GBK bytes.

#include "testsupport/testapplication.h"

#include <QFile>
#include <QSet>
#include <QStringConverter>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace vez {

namespace {

const QString kHelpPath = QStringLiteral(VEZ_BIN_DIR "/varnolet.html");

QByteArray helpBytes()
{
    QFile file(kHelpPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The document as the help window shows it.
void loadHelp(QTextDocument& document)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    document.setHtml(decoder.decode(helpBytes()));
}

}  // namespace

TEST(HelpDocument, IsBesideTheProgramsAsValidUtf8)
{
    const QByteArray bytes = helpBytes();
    ASSERT_FALSE(bytes.isEmpty()) << kHelpPath.toStdString();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    EXPECT_FALSE(decoder.hasError());
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
}

TEST(HelpDocument, ExplainsEveryCommandOfTheMainWindow)
{
    testApplication();
    QTextDocument document;
    loadHelp(document);
    const QString shown = document.toPlainText();
    const QStringList captions = {
        QStringLiteral("退出"),       QStringLiteral("查找"),   QStringLiteral("通讯录"),
        QStringLiteral("自定义日期"), QStringLiteral("到今天"), QStringLiteral("导入数据"),
        QStringLiteral("导出数据"),   QStringLiteral("帮助"),   QStringLiteral("在线支持"),
    };
    for (const QString& caption : captions)
        EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
}

// "帮助" of the desktop calendar opens the document at the anchor "desktop"; the section there explains what
// the panel's bar and the tray menu offer.
TEST(HelpDocument, ExplainsEveryCommandOfTheDesktopCalendar)
{
    testApplication();
    QTextDocument document;
    loadHelp(document);
    const QString shown = document.toPlainText();
    const qsizetype start = shown.indexOf(QStringLiteral("5. 桌面日历 Sundrift"));
    const qsizetype end = shown.indexOf(QStringLiteral("6. 数据保存在哪里"));
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    const QString section = shown.mid(start, end - start);
    EXPECT_FALSE(section.contains(QStringLiteral("尚未完成")));
    const QStringList captions = {
        QStringLiteral("当日要务"), QStringLiteral("闹钟设置"),  QStringLiteral("效率手册"),
        QStringLiteral("帮助"),     QStringLiteral("在线支持"),  QStringLiteral("关于"),
        QStringLiteral("隐藏"),     QStringLiteral("隐藏/显示"), QStringLiteral("退出"),
    };
    for (const QString& caption : captions)
        EXPECT_TRUE(section.contains(caption)) << caption.toStdString();

    bool anchored = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            anchored = anchored || fragment.fragment().charFormat().anchorNames().contains(QStringLiteral("desktop"));
    EXPECT_TRUE(anchored) << "no anchor \"desktop\" for the desktop calendar's help command";
}

TEST(HelpDocument, EveryContentsLinkLeadsToItsSection)
{
    testApplication();
    QTextDocument document;
    loadHelp(document);
    QSet<QString> names;
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                names.insert(name);
            const QString href = format.anchorHref();
            if (href.startsWith(QLatin1Char('#')))
                targets.append(href.mid(1));
        }
    }
    ASSERT_FALSE(targets.isEmpty());
    for (const QString& target : targets)
        EXPECT_TRUE(names.contains(target)) << target.toStdString();
}

}  // namespace vez
