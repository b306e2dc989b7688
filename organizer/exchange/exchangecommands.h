#pragma once

#include "datalib/dataexchange.h"

#include <functional>
#include <optional>
#include <string>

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

// The save dialog ("xml 文件 (*.xml)", suffix xml, asks before overwriting), then the export of `document`
// to the chosen file; a refusal or a failure is shown. `dataPath` is the data file, which is never a target.
void chooseAndExport(QWidget* owner, const PersonalDocument& document, const std::string& dataPath);

// The open dialog, then the file read and merged into `document`. What a refused file is shown here and
// nothing is merged; the counts of a merge come back (nothing when cancelled or refused).
std::optional<ImportCounts> chooseAndImport(QWidget* owner, PersonalDocument& document);

}  // namespace vez
