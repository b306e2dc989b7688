#include "organizer/exchange/exchangecommands.h"

#include "interchange/exchangefile.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"

#include <QFile>
#include <QFileDialog>

#include <array>
#include <utility>

namespace vez {

namespace {

struct ExportFilter {
    const char* filter;
    const char* suffix;
    ExchangeFormat format;
};

constexpr std::array<ExportFilter, 3> kExportFilters = {{
    {"xml 文件 (*.xml)", "xml", ExchangeFormat::Document},
    {"iCalendar 日历 (*.ics)", "ics", ExchangeFormat::ICalendar},
    {"vCard 名片 (*.vcf)", "vcf", ExchangeFormat::VCard},
}};

constexpr const char* kImportFilters[] = {
    "数据文件 (*.xml *.ics *.vcf)",
    "xml 文件 (*.xml)",
    "iCalendar 日历 (*.ics)",
    "vCard 名片 (*.vcf)",
};

ExchangeFileChooser& chooserSlot()
{
    static ExchangeFileChooser chooser;
    return chooser;
}

const ExportFilter* exportFilterNamed(const QString& filter)
{
    for (const ExportFilter& each : kExportFilters) {
        if (toQt(each.filter) == filter)
            return &each;
    }
    return nullptr;
}

std::optional<std::string> runFileDialog(ExchangeDialog kind, QWidget* owner)
{
    const bool save = kind == ExchangeDialog::Export;
    QStringList filters;
    if (save) {
        for (const ExportFilter& each : kExportFilters)
            filters << toQt(each.filter);
    } else {
        for (const char* each : kImportFilters)
            filters << toQt(each);
    }
    QFileDialog dialog(owner, toQt(save ? "导出数据" : "导入数据"));
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The export's filter chooses the format; the suffix follows it, so the file says what it holds.
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (save) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            if (const ExportFilter* chosen = exportFilterNamed(filter))
                dialog.setDefaultSuffix(QString::fromLatin1(chosen->suffix));
        });
    }
    // The save dialog asks before it overwrites a file (Qt's default); read-only files are not offered.
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    std::string path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    // A name typed with another suffix than the filter's ("plans.txt" under iCalendar) gets the filter's, so
    // that the format written is the one chosen.
    if (save) {
        const ExportFilter* chosen = exportFilterNamed(dialog.selectedNameFilter());
        if (chosen && formatOfName(path) != chosen->format)
            path += std::string(".") + chosen->suffix;
    }
    return path;
}

std::optional<std::string> chooseFile(ExchangeDialog kind, QWidget* owner)
{
    if (const ExchangeFileChooser& chooser = chooserSlot())
        return chooser(kind, owner);
    return runFileDialog(kind, owner);
}

}  // namespace

ExchangeFileChooser setExchangeFileChooser(ExchangeFileChooser chooser)
{
    return std::exchange(chooserSlot(), std::move(chooser));
}

void chooseAndExport(QWidget* owner, const PersonalDocument& document, const std::string& dataPath)
{
    const std::optional<std::string> target = chooseFile(ExchangeDialog::Export, owner);
    if (!target)
        return;
    const ExportResult result = exportExchange(document, formatOfName(*target), *target, dataPath);
    if (!result.ok())
        showMessage(result.text(*target), MessageButtons::Ok, MessageIcon::Warning, owner);
}

std::string ImportOutcome::summary() const
{
    return exchangeSummaryText(counts, leftOut);
}

std::optional<ImportOutcome> chooseAndImport(QWidget* owner, PersonalDocument& document)
{
    const std::optional<std::string> path = chooseFile(ExchangeDialog::Import, owner);
    if (!path)
        return std::nullopt;
    ExchangeRead read = readExchangeFile(*path);
    if (!read.ok()) {
        showMessage(read.text(*path), MessageButtons::Ok, MessageIcon::Warning, owner);
        return std::nullopt;
    }
    ImportOutcome outcome;
    outcome.counts = mergeExchange(document, read);
    outcome.leftOut = std::move(read.leftOut);
    return outcome;
}

}  // namespace vez
