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

// The text of the document from one heading up to the next one named; empty when either is missing.
QString sectionText(const QString& shown, const QString& heading, const QString& nextHeading)
{
    const qsizetype start = shown.indexOf(heading);
    const qsizetype end = start < 0 ? -1 : shown.indexOf(nextHeading, start);
    return end < 0 ? QString() : shown.mid(start, end - start);
}

// "通讯录" and "自定义日期" open the book panel and its entry editor, whose "查找" opens the find dialog: each part
// of the section names the commands, folders and choices the user meets there.
TEST(HelpDocument, ExplainsTheAddressBookTheDatesAndTheEntryEditor)
{
    testApplication();
    QTextDocument document;
    loadHelp(document);
    const QString shown = document.toPlainText();
    const struct {
        QString heading;
        QString nextHeading;
        QStringList words;
    } parts[] = {
        {QStringLiteral("4.1 通讯录"),
         QStringLiteral("4.2 "),
         {QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("查找"),
          QStringLiteral("退出"), QStringLiteral("个人"), QStringLiteral("组织"), QStringLiteral("拼音"),
          QStringLiteral("双击"), QStringLiteral("真的要删除吗"), QStringLiteral("查找窗口")}},
        {QStringLiteral("4.2 自定义日期"),
         QStringLiteral("4.3 "),
         {QStringLiteral("重要日期"), QStringLiteral("例行事务"), QStringLiteral("一次"), QStringLiteral("每年"),
          QStringLiteral("每月"), QStringLiteral("每周"), QStringLiteral("请选择一个事务"),
          QStringLiteral("每年(农历)"), QStringLiteral("闰四月初十"), QStringLiteral("腊月廿九"),
          QStringLiteral("农历生日")}},
        {QStringLiteral("4.3 条目编辑窗口"),
         QStringLiteral("4.4 "),
         {QStringLiteral("存盘并退出"), QStringLiteral("存盘并新建"), QStringLiteral("上一条"),
          QStringLiteral("下一条"), QStringLiteral("退出"), QStringLiteral("添加新条目"),
          QStringLiteral("没输入联系人姓名!"), QStringLiteral("周期只能是一次、每年、每年(农历)、每月或每周!")}},
        {QStringLiteral("4.4 查找窗口"),
         QStringLiteral("5. 桌面日历"),
         {QStringLiteral("文本"), QStringLiteral("公历日期"), QStringLiteral("农历日期"), QStringLiteral("查找目标"),
          QStringLiteral("数字日期"), QStringLiteral("干支日期"), QStringLiteral("特殊日期"), QStringLiteral("起始年"),
          QStringLiteral("截止年"), QStringLiteral("1901年到2050年"), QStringLiteral("双击"),
          QStringLiteral("开始查找"), QStringLiteral("取消"), QStringLiteral("该条目已被删除")}},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.heading.toStdString());
        const QString section = sectionText(shown, part.heading, part.nextHeading);
        ASSERT_FALSE(section.isEmpty());
        for (const QString& word : part.words)
            EXPECT_TRUE(section.contains(word)) << word.toStdString();
    }
    // These commands work now: their rows in the main window's table (from "查找" up to the next row, "到今天")
    // no longer call them unfinished, and neither does the book panel's "查找"; nothing is listed as unfinished.
    const QString buttons = sectionText(shown, QStringLiteral("2.1 命令按钮"), QStringLiteral("2.2 "));
    const QString rows = sectionText(buttons, QStringLiteral("查找"), QStringLiteral("到今天"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.contains(QStringLiteral("自定义日期")));
    EXPECT_FALSE(rows.contains(QStringLiteral("尚未完成"))) << rows.toStdString();
    EXPECT_FALSE(
        sectionText(shown, QStringLiteral("4.1 通讯录"), QStringLiteral("4.3 ")).contains(QStringLiteral("尚未完成")));
    EXPECT_FALSE(shown.contains(QStringLiteral("尚未完成")));
}

// "导入数据" and "导出数据" work: their rows say what they do, and the section on the exchange gives the merge
// keys, what is never replaced, the messages, the password in plain text, and the command-line tools.
TEST(HelpDocument, ExplainsExportAndImport)
{
    testApplication();
    QTextDocument document;
    loadHelp(document);
    const QString shown = document.toPlainText();
    const QString buttons = sectionText(shown, QStringLiteral("2.1 命令按钮"), QStringLiteral("2.2 "));
    const QString rows = sectionText(buttons, QStringLiteral("导入数据"), QStringLiteral("帮助"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.contains(QStringLiteral("导出数据")));
    EXPECT_FALSE(rows.contains(QStringLiteral("尚未完成"))) << rows.toStdString();

    const QString exchange = sectionText(shown, QStringLiteral("6.4 导出与导入数据"), QStringLiteral("7. 命令行工具"));
    ASSERT_FALSE(exchange.isEmpty());
    for (const QString& words :
         {QStringLiteral("不加密"), QStringLiteral("明文"), QStringLiteral("从不被替换或删除"), QStringLiteral("标题"),
          QStringLiteral("同一周"), QStringLiteral("名字完全相同"), QStringLiteral("描述完全相同"),
          QStringLiteral("已导入 联系人 N 个、组织 M 个、日期 K 个、计划 P 条；跳过重复 X 条"),
          QStringLiteral("文件中没有可导入的数据。"), QStringLiteral("64 MB"), QStringLiteral("UTF-8"),
          QStringLiteral("PersonalData.bk1")})
        EXPECT_TRUE(exchange.contains(words)) << words.toStdString();

    const QString tools = sectionText(shown, QStringLiteral("7. 命令行工具"), QStringLiteral("8. 常见问题"));
    for (const QString& command : {QStringLiteral("vezdata export"), QStringLiteral("vezdata import")})
        EXPECT_TRUE(tools.contains(command)) << command.toStdString();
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
