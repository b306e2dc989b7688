/*
 * Builds the bundle's path beside the programs, registers it with Qt's resource system, and reads
 * icons, pointers and the configuration text out of it at fixed places. An icon look-up tries each
 * size in kIconSizes and adds only the files that exist, so an icon may hold some sizes and not
 * others. Pointers fall back to standard shapes when their image is missing. The bundle must be
 * registered before a look-up can find any of its entries.
 */
#include "platform/gui/resourcebundle.h"

#include "platform/core/programdirectory.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <array>

namespace vez {

namespace {

// The named icons come at 16 to 48 pixels; the programs' own icon also at 64, 128 and 256.
constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

// decodeName turns the system's path bytes into a QString in the file-name encoding, so the bytes
// are neither read as GBK nor as UTF-8 by vez.
QString pathFromBytes(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

// Names come from our own code, but a name is also part of a path inside the bundle: only letters, digits
// and underscores are looked up.
bool isPlainName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::string resourceBundlePath(std::string_view programDir)
{
    return pathInDirectory(programDir, kResourceBundleName);
}

bool registerResourceBundle(std::string_view path)
{
    return QResource::registerResource(pathFromBytes(path));
}

bool unregisterResourceBundle(std::string_view path)
{
    return QResource::unregisterResource(pathFromBytes(path));
}

QIcon iconByName(std::string_view name)
{
    QIcon icon;
    // An empty name, or one such as "../x", gets an empty icon without touching the bundle.
    if (!isPlainName(name))
        return icon;
    const QString file = QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(".png");
    for (int size : kIconSizes) {
        // For "IconExit" at size 24 this gives ":/icons/24/IconExit.png"; a size with no such file
        // is skipped.
        QString path = QStringLiteral(":/icons/%1/").arg(size) + file;
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

QIcon iconById(int id)
{
    return iconByName(std::to_string(id));
}

QCursor cursorById(int id)
{
    if (id != kHandCursorId && id != kTextCursorId)
        return QCursor(Qt::ArrowCursor);
    QImage image(QStringLiteral(":/cursors/%1.png").arg(id));
    if (image.isNull())
        return QCursor(id == kHandCursorId ? Qt::PointingHandCursor : Qt::IBeamCursor);
    // A missing hot-spot key reads as 0, which puts the hot spot at the top-left corner.
    return QCursor(QPixmap::fromImage(image), image.text(QStringLiteral("HotSpotX")).toInt(),
                   image.text(QStringLiteral("HotSpotY")).toInt());
}

std::optional<std::string> configurationText()
{
    QFile file(QStringLiteral(":/xml/xmlConfig"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

}  // namespace vez
