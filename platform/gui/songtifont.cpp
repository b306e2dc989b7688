/*
 * Picks one installed CJK family the first time it is needed, registers it as the substitute for
 * both names of SimSun, and builds fonts naming SimSun at a given pixel height and weight. The
 * chosen family is kept in a function-local static, so later calls return it without searching the
 * font database again. songtiFamily and songtiFont both go through installSongtiSubstitution, so
 * either may come first.
 */
#include "platform/gui/songtifont.h"

#include "platform/gui/qttext.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace vez {

namespace {

constexpr int kDefaultPixelHeight = 16;

QString chooseFamily()
{
    const QStringList installed = QFontDatabase::families();
    // Matched case-insensitively, but the family is returned with the spelling written here.
    for (const char* preferred : {"WenQuanYi Zen Hei", "Noto Sans CJK SC"}) {
        if (installed.contains(QLatin1String(preferred), Qt::CaseInsensitive))
            return QLatin1String(preferred);
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (!chinese.isEmpty())
        return chinese.first();
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString& chosenFamily()
{
    static QString family;
    return family;
}

}  // namespace

QString installSongtiSubstitution()
{
    QString& family = chosenFamily();
    // A non-empty family means the substitution is already in place.
    if (family.isEmpty()) {
        family = chooseFamily();
        QFont::insertSubstitution(toQt("宋体"), family);
        QFont::insertSubstitution(QStringLiteral("SimSun"), family);
    }
    return family;
}

QString songtiFamily()
{
    return installSongtiSubstitution();
}

QFont songtiFont(int pixelHeight, int weight)
{
    installSongtiSubstitution();
    QFont font(toQt("宋体"));
    // A negative Win32 height asks for the character height, which for this face is the same number.
    const int height = pixelHeight < 0 ? -pixelHeight : pixelHeight;
    font.setPixelSize(height > 0 ? height : kDefaultPixelHeight);
    // Weight 0 or below becomes 400; any other is held within 100 to 900, so 1000 gives 900 and 50
    // gives 100.
    font.setWeight(QFont::Weight(weight <= 0 ? 400 : std::clamp(weight, 100, 900)));
    return font;
}

}  // namespace vez
