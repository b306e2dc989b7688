#include "datalib/datastore.h"

#include "datalib/blowfishcipher.h"
#include "datalib/markupnode.h"
#include "platform/core/datafile.h"
#include "platform/core/fileerror.h"
#include "platform/core/gbktext.h"

namespace vez {

namespace {

std::unique_ptr<DataStore>& instanceSlot()
{
    static std::unique_ptr<DataStore> instance;
    return instance;
}

constexpr std::string_view kRootName = "PersonalInfo";
constexpr std::string_view kRootEndTag = "</PersonalInfo>";

// What the user is told about a damaged data file: which file, and where the earlier states of it are.
std::string damagedText(const std::string& path)
{
    const auto fileName = [](const std::string& file) { return file.substr(file.rfind('/') + 1); };
    return vez::gbkFromUtf8(path) + " 已损坏，不是完整的个人数据文件，无法读取。请从同一文件夹中的备份 "
           + vez::gbkFromUtf8(fileName(DataStore::backupPath(path, 1))) + "（最新）、"
           + vez::gbkFromUtf8(fileName(DataStore::backupPath(path, 2))) + " 或 "
           + vez::gbkFromUtf8(fileName(DataStore::backupPath(path, 3))) + " 中恢复：把其中一个复制为 "
           + vez::gbkFromUtf8(fileName(path)) + "。";
}

// Deciphers the file bytes in place and, when they hold a whole document, reads it into `document`. The
// completion zeros stay in the parser's input; the reader never gets past the root's end tag to them. The tree
// keeps the deciphered buffer itself, and its texts are views into it, so the plain text is never copied.
bool readDocument(std::string bytes, PersonalDocument& document)
{
    std::string plain = DataStore::decipher(std::move(bytes));
    if (!DataStore::isWholeDocument(plain))
        return false;
    MarkupNode root;
    if (!root.parseOwned(std::move(plain), kRootName))
        return false;
    document.ReadNode(root, kRootName);
    return true;
}

// Reads the data file at `path` into a document of its own and hands it to `into` only when it is whole, so
// that an unreadable or damaged file leaves the caller's document as it was.
DataStore::LoadResult readInto(const std::string& path, PersonalDocument& into, DataStore::LoadStatus status)
{
    FileReadResult file = readDataFile(path);
    if (!file.error.ok())
        return {DataStore::LoadStatus::Failed, file.error.kind, file.error.text()};
    PersonalDocument read;
    if (!readDocument(std::move(file.bytes), read))
        return {DataStore::LoadStatus::Damaged, FileErrorKind::None, damagedText(path)};
    into = std::move(read);
    return {status, FileErrorKind::None, {}};
}

}  // namespace

DataStore& DataStore::Instance()
{
    std::unique_ptr<DataStore>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<DataStore>();
    return *instance;
}

void DataStore::deleteInstance()
{
    instanceSlot().reset();
}

std::string DataStore::encipher(std::string_view plainText)
{
    return BlowfishCipher(kCipherKey).encipher(plainText);
}

std::string DataStore::decipher(std::string fileBytes)
{
    return BlowfishCipher(kCipherKey).decipher(std::move(fileBytes));
}

std::string_view DataStore::stripCompletion(std::string_view plain)
{
    std::size_t zeros = 0;
    while (zeros < 7 && zeros < plain.size() && plain[plain.size() - 1 - zeros] == '\0')
        ++zeros;
    return plain.substr(0, plain.size() - zeros);
}

bool DataStore::isWholeDocument(std::string_view plain)
{
    std::string_view text = stripCompletion(plain);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.starts_with('<') || !text.substr(1).starts_with(kRootName))
        return false;
    const std::string_view afterName = text.substr(1 + kRootName.size());
    if (afterName.empty() || std::string_view(" \t\r\n>/").find(afterName.front()) == std::string_view::npos)
        return false;
    if (afterName.starts_with("/>") && afterName.size() == 2)
        return true;  // a root without content, written as one tag
    return text.ends_with(kRootEndTag);
}

std::string DataStore::backupPath(std::string_view dataPath, int generation)
{
    std::string path(dataPath);
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.resize(dot);
    return path + ".bk" + std::to_string(generation);
}

DataStore::SaveResult DataStore::Save()
{
    return writeText(path, document.WriteText());
}

DataStore::SaveResult DataStore::writeText(const std::string& filePath, std::string_view text)
{
    const std::string bytes = encipher(text);
    const vez::FileError error = vez::writeDataFile(filePath, bytes);
    return {error.kind, error.text()};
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
            return {LoadStatus::Failed, saved.fileError, saved.errorText};
        }
        status = LoadStatus::Created;
    }
    const LoadResult result = readInto(filePath, document, status);
    if (result.ok())
        path = filePath;
    return result;
}

DataStore::LoadResult DataStore::readFile(const std::string& filePath, PersonalDocument& into)
{
    if (!filePath.empty() && !vez::fileExists(filePath))
        return {LoadStatus::Missing, vez::FileErrorKind::None, {}};
    return readInto(filePath, into, LoadStatus::Loaded);
}

}  // namespace vez
