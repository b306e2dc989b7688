#include "organizer/exchange/exchangecommands.h"

#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"

#include <QFile>
#include <QFileDialog>

#include <utility>

namespace vez {

namespace {

constexpr char kFilter[] = "xml 文件 (*.xml)";

ExchangeFileChooser& chooserSlot()
{
    static ExchangeFileChooser chooser;
    return chooser;
}

std::optional<std::string> runFileDialog(ExchangeDialog kind, QWidget* owner)
{
    const bool save = kind == ExchangeDialog::Export;
    QFileDialog dialog(owner, toQt(save ? "导出数据" : "导入数据"), QString(), toQt(kFilter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    // The save dialog asks before it overwrites a file (Qt's default); read-only files are not offered.
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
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
    const ExportResult result = exportDocument(document, *target, dataPath);
    if (!result.ok())
        showMessage(result.text(*target), MessageButtons::Ok, MessageIcon::Warning, owner);
}

std::optional<ImportCounts> chooseAndImport(QWidget* owner, PersonalDocument& document)
{
    const std::optional<std::string> path = chooseFile(ExchangeDialog::Import, owner);
    if (!path)
        return std::nullopt;
    ImportFile read = readImportFile(*path);
    if (!read.ok()) {
        showMessage(read.text(*path), MessageButtons::Ok, MessageIcon::Warning, owner);
        return std::nullopt;
    }
    return mergeDocument(document, std::move(read.document));
}

}  // namespace vez
