#pragma once

#include "datalib/dataexchange.h"
#include "interchange/foreignread.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vez {

// The main window's "导出数据" and "导入数据": the file dialogs, the export and the import, and their messages.
// The change report after an import that added something, and the summary after it, are the main window's.

enum class ExchangeDialog { Export, Import };

// Chooses the file of an export or an import for `owner`, as the file dialog does: the chosen path in the file
// system's byte form, or nothing when cancelled.
using ExchangeFileChooser = std::function<std::optional<std::string>(ExchangeDialog, QWidget* owner)>;

// Puts `chooser` in place of the file dialogs (the tests answer them this way); an empty function brings the
// dialogs back. Returns the chooser it replaces.
ExchangeFileChooser setExchangeFileChooser(ExchangeFileChooser chooser);

// The save dialog, offering "xml 文件 (*.xml)", "iCalendar 日历 (*.ics)" and "vCard 名片 (*.vcf)" (the chosen
// filter sets the suffix, asks before overwriting), then the export of `document` to the chosen file in the
// format its suffix names; a refusal or a failure is shown. `dataPath` is the data file, which is never a target.
void chooseAndExport(QWidget* owner, const PersonalDocument& document, const std::string& dataPath);

// What an import brought in, and what the file held that could not be kept.
struct ImportOutcome {
    ImportCounts counts;
    std::vector<LeftOut> leftOut;
    // The GBK summary shown after the import (exchangeSummaryText).
    std::string summary() const;
};

// The open dialog ("数据文件 (*.xml *.ics *.vcf)" first), then the file read by its content (the organizer's
// document, iCalendar or vCard) and merged into `document`. A refused file is shown here and nothing is merged;
// the outcome of a merge comes back (nothing when cancelled or refused).
std::optional<ImportOutcome> chooseAndImport(QWidget* owner, PersonalDocument& document);

}  // namespace vez
