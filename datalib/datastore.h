#pragma once

#include "datalib/formconfig.h"
#include "datalib/personaldocument.h"
#include "platform/core/fileerror.h"

#include <memory>
#include <string>
#include <string_view>

namespace vez {

// The process-wide owner of the personal data document and of its file, PersonalData.dat: the document text
// enciphered with Blowfish under the key built into both programs (see BlowfishCipher for the layout).
// The store shows nothing itself: Load and Save return the framework's file-error text (GBK) for the
// caller to show. (The address-book form configuration will live here as well.)
class DataStore {
public:
    // The 13-byte key both programs encipher the data file with.
    static constexpr std::string_view kCipherKey = "KelvatoriMunq";

    enum class LoadStatus {
        Loaded,   // the file was read into the document
        Created,  // no file was there: the current (empty) document was written and read back
        Missing,  // ReadFile only: no file there, the document is untouched
        Failed,   // the file exists but could not be read (or could not be created): nothing was touched
        Damaged,  // the file was read but is not one whole personal data document: nothing was touched
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::Failed;
        vez::FileErrorKind fileError = vez::FileErrorKind::None;  // for Failed: why the file could not be read
        std::string errorText;                                    // GBK, for Failed and Damaged: what to show
        bool ok() const { return status != LoadStatus::Failed && status != LoadStatus::Damaged; }
    };
    struct SaveResult {
        vez::FileErrorKind fileError = vez::FileErrorKind::None;
        std::string errorText;  // GBK, when not saved
        bool ok() const { return fileError == vez::FileErrorKind::None; }
    };

    DataStore() = default;
    virtual ~DataStore() = default;
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // The one instance, created on first use (main thread only).
    static DataStore& Instance();
    // Deletes the instance at program exit (without saving); the next Instance() makes a fresh one.
    static void deleteInstance();

    // The organizer's start-up load. A missing file is created with the current document (at start-up the
    // empty one) and then read. A file that exists but cannot be read, or does not hold one whole document
    // (Damaged), leaves the document and `path` as they were, so that no later save can replace it: the caller
    // reports errorText and ends.
    virtual LoadResult Load(const std::string& path);
    // Writes the whole document to `path` (a temporary file renamed over the old one; a failure leaves the
    // old file whole). The document is unchanged either way.
    SaveResult Save();
    // The second half of Save, apart from the document: enciphers a document text and replaces the data file
    // at `filePath` with it. It touches no store, so the organizer runs it on its saving thread while the
    // user-interface thread goes on with the document (BackgroundSaver).
    static SaveResult writeText(const std::string& filePath, std::string_view text);

    // The read-only path of the desktop calendar: replaces `document` with the file's document when the file
    // exists and is whole; otherwise (Missing, Failed, Damaged) `document` keeps what it had. Never creates or
    // writes anything.
    static LoadResult readFile(const std::string& path, PersonalDocument& document);

    // True when a deciphered file (completion zeros included) is one whole document: the root's start tag at
    // the very beginning and its end tag at the end, before the line break and the completion zeros. A file of
    // another program, random bytes, a file cut short or one with bytes after the document is not: reading it
    // would give an empty or partial document that the next save would write over the user's data.
    static bool isWholeDocument(std::string_view plain);

    // The backups the organizer keeps beside the data file: PersonalData.dat -> PersonalData.bk1 ... .bk3.
    static std::string backupPath(std::string_view dataPath, int generation);

    // The data file's bytes for a document text and back; Decipher keeps the completion zeros.
    static std::string encipher(std::string_view plainText);
    static std::string decipher(std::string fileBytes);
    // The document text of deciphered file bytes: the completion zeros removed.
    static std::string_view stripCompletion(std::string_view plain);

    const std::string& filePath() const { return path; }

    // The form configuration: the input pages and choice lists of the configuration text (the bundle's
    // "xmlConfig", read by the caller). True only when both parts were found; a part that is missing leaves
    // its pages or lists empty, and the windows that need them show no lines.
    bool LoadConfig(std::string_view configText) { return formConfig.Load(configText); }
    const MarkupNode* FindInputPaper(std::string_view id) const { return formConfig.FindInputPaper(id); }
    const ComboValueList* FindComboList(std::string_view id) const { return formConfig.FindComboList(id); }
    std::string ComboValuesText(std::string_view id) const { return formConfig.ComboValuesText(id); }

    PersonalDocument document;
    FormConfig formConfig;

protected:
    std::string path;
};

}  // namespace vez
