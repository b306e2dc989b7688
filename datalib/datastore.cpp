#include "datalib/datastore.h"

#include "datalib/blowfishcipher.h"
#include "datalib/markupnode.h"
#include "platform/core/datafile.h"
#include "platform/core/fileerror.h"

namespace {

std::unique_ptr<DataStore>& instanceSlot()
{
    static std::unique_ptr<DataStore> instance;
    return instance;
}

// Deciphers the file bytes in place and reads the document text into `document`. The completion zeros stay in
// the parser's input; the reader never gets past the root's end tag to them. The tree keeps the deciphered
// buffer itself, and its texts are views into it, so the plain text is never copied.
void readDocument(std::string bytes, PersonalDocument& document)
{
    MarkupNode root;
    root.ParseOwned(DataStore::Decipher(std::move(bytes)), "PersonalInfo");
    document.ReadNode(root, "PersonalInfo");
}

}  // namespace

DataStore& DataStore::Instance()
{
    std::unique_ptr<DataStore>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<DataStore>();
    return *instance;
}

void DataStore::DeleteInstance()
{
    instanceSlot().reset();
}

std::string DataStore::Encipher(std::string_view plainText)
{
    return BlowfishCipher(CipherKey).Encipher(plainText);
}

std::string DataStore::Decipher(std::string fileBytes)
{
    return BlowfishCipher(CipherKey).Decipher(std::move(fileBytes));
}

std::string_view DataStore::StripCompletion(std::string_view plain)
{
    std::size_t zeros = 0;
    while (zeros < 7 && zeros < plain.size() && plain[plain.size() - 1 - zeros] == '\0')
        ++zeros;
    return plain.substr(0, plain.size() - zeros);
}

DataStore::SaveResult DataStore::Save()
{
    if (path.empty())
        return {false, vez::fileErrorText(vez::FileErrorKind::NotFound, path)};
    const std::string bytes = Encipher(document.WriteText());
    const vez::FileError error = vez::writeDataFile(path, bytes);
    if (!error.ok())
        return {false, error.text()};
    return {true, {}};
}

DataStore::LoadResult DataStore::Load(const std::string& filePath)
{
    LoadStatus status = LoadStatus::Loaded;
    if (!vez::fileExists(filePath)) {
        // A first start: the file is created with the current document, at start-up the empty one.
        const std::string previousPath = path;
        path = filePath;
        const SaveResult saved = Save();
        if (!saved.ok()) {
            path = previousPath;
            return {LoadStatus::Failed, saved.errorText};
        }
        status = LoadStatus::Created;
    }
    vez::FileReadResult file = vez::readDataFile(filePath);
    if (!file.error.ok())
        return {LoadStatus::Failed, file.error.text()};
    readDocument(std::move(file.bytes), document);
    path = filePath;
    return {status, {}};
}

DataStore::LoadResult DataStore::ReadFile(const std::string& filePath, PersonalDocument& into)
{
    if (!vez::fileExists(filePath))
        return {LoadStatus::Missing, {}};
    vez::FileReadResult file = vez::readDataFile(filePath);
    if (!file.error.ok())
        return {LoadStatus::Failed, file.error.text()};
    readDocument(std::move(file.bytes), into);
    return {LoadStatus::Loaded, {}};
}
