// Draws the pictograms of the resource bundle and writes the bundle's resource list.
//
// Run at build time: iconpainter OUTDIR. Every icon is drawn once on a 48 x 48 drawing grid and rendered at
// each size the programs ask for (16 for list images, 24 for command buttons, 32 and 48 for window and
// task-bar icons, and 64 to 256 for the programs' own icon 128, which docks and switchers show large) into
// OUTDIR/icons/<size>/<name>.png; the two pointer shapes go to OUTDIR/cursors/<id>.png
// with their hot spot in the PNG text keys "HotSpotX"/"HotSpotY". OUTDIR/bundle.qrc lists them all, plus
// OUTDIR/xmlConfig.gbk (the form configuration, converted to GBK by the build) under xml/xmlConfig.
// Only shapes are drawn, no text, so the images do not depend on the fonts of the build machine.
//
// iconpainter --theme OUTDIR draws the icons the desktop's menus show for an installed copy instead, in the
// layout of the hicolor icon theme: OUTDIR/<size>x<size>/apps/varnolet.png (the organizer, the bundle's icon
// 128) and dallowen.png (the desktop calendar), at every size the theme's panels and menus look for.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor kOutline(40, 40, 48);
const QColor kPaper(252, 252, 246);
const QColor kBlue(52, 120, 206);
const QColor kDarkBlue(28, 72, 140);
const QColor kRed(214, 48, 49);
const QColor kGreen(46, 160, 67);
const QColor kOrange(240, 140, 30);
const QColor kYellow(250, 204, 40);
const QColor kBrown(150, 96, 52);
const QColor kGrey(150, 156, 164);

QPen outline(qreal width = 2.0)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a few ruled lines.
void paperSheet(QPainter& p, const QRectF& r, int lines)
{
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(kGrey, 2));
    qreal step = (r.height() - 8) / (lines + 1);
    for (int i = 1; i <= lines; ++i)
        p.drawLine(QPointF(r.left() + 5, r.top() + 4 + i * step), QPointF(r.right() - 5, r.top() + 4 + i * step));
}

// A wall-calendar page: coloured header with two binder rings, body below it.
QRectF calendarPage(QPainter& p, const QColor& header)
{
    QRectF page(6, 9, 36, 34);
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRoundedRect(page, 3, 3);
    p.setBrush(header);
    p.drawRoundedRect(QRectF(6, 9, 36, 10), 3, 3);
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(13, 5, 4, 9), 2, 2);
    p.drawRoundedRect(QRectF(31, 5, 4, 9), 2, 2);
    return QRectF(6, 19, 36, 24);
}

// A filled arrow along the x axis from `from` to `to` (shaft width w, head 2.2 w wide).
void arrow(QPainter& p, QPointF from, QPointF to, qreal w, const QColor& fill)
{
    QLineF line(from, to);
    qreal len = line.length();
    qreal head = w * 1.6;
    QPainterPath path;
    path.moveTo(0, -w / 2);
    path.lineTo(len - head, -w / 2);
    path.lineTo(len - head, -w * 1.1);
    path.lineTo(len, 0);
    path.lineTo(len - head, w * 1.1);
    path.lineTo(len - head, w / 2);
    path.lineTo(0, w / 2);
    path.closeSubpath();
    p.save();
    p.translate(from);
    p.rotate(-line.angle());
    p.setPen(outline(1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void person(QPainter& p, QPointF headCentre, qreal scale, const QColor& fill)
{
    p.setPen(outline());
    p.setBrush(fill);
    QPainterPath body;
    qreal x = headCentre.x(), y = headCentre.y();
    body.moveTo(x - 14 * scale, y + 26 * scale);
    body.cubicTo(x - 14 * scale, y + 12 * scale, x - 8 * scale, y + 9 * scale, x, y + 9 * scale);
    body.cubicTo(x + 8 * scale, y + 9 * scale, x + 14 * scale, y + 12 * scale, x + 14 * scale, y + 26 * scale);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(250, 214, 170));
    p.drawEllipse(headCentre, 7 * scale, 7 * scale);
}

void roundBadge(QPainter& p, const QColor& fill)
{
    QRadialGradient g(QPointF(18, 16), 26);
    g.setColorAt(0, fill.lighter(150));
    g.setColorAt(1, fill);
    p.setPen(outline());
    p.setBrush(g);
    p.drawEllipse(QPointF(24, 24), 20, 20);
}

void drawExit(QPainter& p)
{
    // An open door in its frame, and an arrow leaving through it.
    p.setPen(outline());
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(8, 4, 22, 40));
    QPainterPath door;
    door.moveTo(8, 4);
    door.lineTo(20, 8);
    door.lineTo(20, 47);
    door.lineTo(8, 44);
    door.closeSubpath();
    p.setBrush(kBrown);
    p.drawPath(door);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(17, 27), 1.6, 1.6);
    arrow(p, QPointF(22, 24), QPointF(45, 24), 7, kGreen);
}

void drawSearch(QPainter& p)
{
    p.setPen(QPen(kOutline, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(29, 29), QPointF(42, 42));
    p.setPen(QPen(kBrown, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 30), QPointF(41, 41));
    QRadialGradient g(QPointF(16, 15), 16);
    g.setColorAt(0, QColor(235, 248, 255));
    g.setColorAt(1, QColor(140, 196, 240));
    p.setPen(QPen(kDarkBlue, 4));
    p.setBrush(g);
    p.drawEllipse(QPointF(20, 20), 13, 13);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(12, 12, 16, 16), 100 * 16, 70 * 16);
}

void drawAddress(QPainter& p)
{
    // An address book: a bound cover with a person on it.
    p.setPen(outline());
    p.setBrush(QColor(40, 140, 130));
    p.drawRoundedRect(QRectF(10, 4, 32, 40), 3, 3);
    p.setBrush(QColor(25, 100, 92));
    p.drawRect(QRectF(10, 4, 6, 40));
    p.setBrush(kGrey);
    for (int y : {10, 20, 30})
        p.drawRoundedRect(QRectF(6, y, 8, 4), 2, 2);
    person(p, QPointF(29, 18), 0.62, kPaper);
}

void drawSchedul(QPainter& p)
{
    // A clipboard with a list of ticked items.
    p.setPen(outline());
    p.setBrush(kBrown);
    p.drawRoundedRect(QRectF(8, 6, 32, 40), 3, 3);
    p.setBrush(kPaper);
    p.drawRect(QRectF(12, 11, 24, 31));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(17, 3, 14, 7), 2, 2);
    for (int i = 0; i < 3; ++i) {
        qreal y = 18 + i * 8;
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick({QPointF(14, y), QPointF(16, y + 2.5), QPointF(20, y - 2.5)});
        p.drawPolyline(tick);
        p.setPen(QPen(kGrey, 2));
        p.drawLine(QPointF(23, y), QPointF(33, y));
    }
}

void drawToday(QPainter& p)
{
    // The sun: today.
    p.setPen(QPen(kOrange, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        qreal a = i * M_PI / 4;
        p.drawLine(QPointF(24 + 15 * std::cos(a), 24 + 15 * std::sin(a)),
                   QPointF(24 + 21 * std::cos(a), 24 + 21 * std::sin(a)));
    }
    QRadialGradient g(QPointF(20, 20), 14);
    g.setColorAt(0, QColor(255, 245, 160));
    g.setColorAt(1, kYellow);
    p.setPen(QPen(kOrange, 2));
    p.setBrush(g);
    p.drawEllipse(QPointF(24, 24), 11, 11);
}

void trayBox(QPainter& p)
{
    QPainterPath tray;
    tray.moveTo(4, 28);
    tray.lineTo(4, 44);
    tray.lineTo(44, 44);
    tray.lineTo(44, 28);
    tray.lineTo(36, 28);
    tray.lineTo(33, 34);
    tray.lineTo(15, 34);
    tray.lineTo(12, 28);
    tray.closeSubpath();
    p.setPen(outline());
    p.setBrush(kGrey.lighter(120));
    p.drawPath(tray);
}

void drawImport(QPainter& p)
{
    trayBox(p);
    arrow(p, QPointF(24, 3), QPointF(24, 33), 8, kGreen);
}

void drawExport(QPainter& p)
{
    trayBox(p);
    arrow(p, QPointF(24, 33), QPointF(24, 3), 8, kOrange);
}

void drawHelp(QPainter& p)
{
    roundBadge(p, kBlue);
    // The question mark: a hook and a dot.
    QPainterPath hook;
    hook.moveTo(17, 19);
    hook.cubicTo(17, 10, 31, 10, 31, 18);
    hook.cubicTo(31, 24, 24, 24, 24, 30);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 36.5), 3, 3);
}

void drawWeb(QPainter& p)
{
    roundBadge(p, kBlue);
    p.setPen(QPen(Qt::white, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 9, 20);
    p.drawLine(QPointF(24, 4), QPointF(24, 44));
    p.drawLine(QPointF(4, 24), QPointF(44, 24));
    p.drawArc(QRectF(6, 6, 36, 16), 200 * 16, 140 * 16);
    p.drawArc(QRectF(6, 26, 36, 16), 20 * 16, 140 * 16);
    // Continents in green.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 190, 90, 220));
    p.drawEllipse(QRectF(12, 12, 10, 8));
    p.drawEllipse(QRectF(26, 27, 11, 9));
}

void drawCross(QPainter& p, QPointF centre, qreal half, qreal width)
{
    p.setPen(QPen(kOutline, width + 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    p.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    p.setPen(QPen(kRed, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    p.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

void drawDelete(QPainter& p)
{
    drawCross(p, QPointF(24, 24), 15, 8);
}

void drawSave(QPainter& p)
{
    // A diskette: blue body with a cut corner, white label, metal shutter.
    QPainterPath body;
    body.moveTo(5, 5);
    body.lineTo(37, 5);
    body.lineTo(43, 11);
    body.lineTo(43, 43);
    body.lineTo(5, 43);
    body.closeSubpath();
    p.setPen(outline());
    p.setBrush(kBlue);
    p.drawPath(body);
    p.setBrush(kPaper);
    p.drawRect(QRectF(11, 5, 24, 15));
    p.setBrush(QColor(200, 204, 210));
    p.drawRect(QRectF(13, 28, 22, 15));
    p.setBrush(kDarkBlue);
    p.drawRect(QRectF(16, 31, 5, 9));
}

void pencil(QPainter& p, QPointF tip, qreal angle, qreal length)
{
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.setPen(outline(1.5));
    p.setBrush(QColor(245, 215, 170));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(9, -4), QPointF(9, 4)}));
    p.setBrush(kOutline);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(3, -1.4), QPointF(3, 1.4)}));
    p.setBrush(kYellow);
    p.drawRect(QRectF(9, -4, length - 15, 8));
    p.setBrush(QColor(240, 150, 160));
    p.drawRoundedRect(QRectF(length - 6, -4, 6, 8), 2, 2);
    p.restore();
}

void drawWrite(QPainter& p)
{
    paperSheet(p, QRectF(5, 4, 28, 38), 4);
    pencil(p, QPointF(18, 40), -50, 36);
}

void drawDelAddress(QPainter& p)
{
    person(p, QPointF(20, 12), 1.0, kBlue);
    drawCross(p, QPointF(36, 36), 7, 5);
}

void drawPrev(QPainter& p)
{
    arrow(p, QPointF(43, 24), QPointF(5, 24), 14, kBlue);
}

void drawNext(QPainter& p)
{
    arrow(p, QPointF(5, 24), QPointF(43, 24), 14, kBlue);
}

void drawPerson(QPainter& p)
{
    person(p, QPointF(24, 13), 1.2, kBlue);
}

void drawLVCalendar(QPainter& p)
{
    QRectF body = calendarPage(p, kRed);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(body.left() + 4 + col * 8, body.top() + 3 + row * 7, 5, 4));
}

void drawLVDay(QPainter& p)
{
    // A day sheet: a calendar page with one day marked.
    QRectF body = calendarPage(p, kBlue);
    p.setPen(outline(1.5));
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(body.left() + 10, body.top() + 4, 16, 16), 3, 3);
}

void drawLVPlan(QPainter& p)
{
    // A flag on its pole: a goal, the plan for a year, month or week.
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 5), QPointF(12, 44));
    QPainterPath flag;
    flag.moveTo(13, 6);
    flag.cubicTo(22, 2, 30, 12, 42, 7);
    flag.lineTo(42, 25);
    flag.cubicTo(30, 30, 22, 20, 13, 24);
    flag.closeSubpath();
    p.setPen(outline());
    p.setBrush(kGreen);
    p.drawPath(flag);
    p.setBrush(kBrown);
    p.drawEllipse(QRectF(6, 40, 12, 5));
}

void drawClock(QPainter& p)
{
    // An alarm clock with two bells.
    p.setPen(outline());
    p.setBrush(kRed);
    p.drawChord(QRectF(3, 3, 16, 16), 45 * 16, 180 * 16);
    p.drawChord(QRectF(29, 3, 16, 16), -45 * 16, 180 * 16);
    p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 38), QPointF(9, 45));
    p.drawLine(QPointF(35, 38), QPointF(39, 45));
    p.setPen(outline());
    p.setBrush(kRed);
    p.drawEllipse(QPointF(24, 27), 17, 17);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(24, 27), 13, 13);
    p.setPen(QPen(kOutline, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 27), QPointF(24, 18));
    p.drawLine(QPointF(24, 27), QPointF(31, 30));
}

void drawAbout(QPainter& p)
{
    roundBadge(p, kGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 13.5), 3.2, 3.2);
    p.drawRoundedRect(QRectF(20.5, 19, 7, 18), 2, 2);
}

void drawProgram(QPainter& p)
{
    // The organizer: a red-bound handbook with a month grid on its cover and a gold clasp.
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(9, 6, 34, 39), 3, 3);
    QLinearGradient g(QPointF(6, 0), QPointF(42, 0));
    g.setColorAt(0, kRed.darker(130));
    g.setColorAt(1, kRed);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(6, 3, 34, 39), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(13 + col * 6, 12 + row * 6, 4, 4));
    p.setBrush(kYellow);
    p.drawRect(QRectF(25, 30, 4, 4));
    p.setPen(outline(1.5));
    p.drawRoundedRect(QRectF(36, 18, 8, 8), 2, 2);
}

// Pointer 142: a hand with the index finger up, the hot spot at its tip.
void drawHandCursor(QPainter& p)
{
    QPainterPath hand;
    hand.moveTo(11, 2);
    hand.cubicTo(13, 0, 15, 0, 15, 2);
    hand.lineTo(15, 12);
    hand.lineTo(23, 13);
    hand.cubicTo(26, 13.5, 27, 15, 27, 18);
    hand.lineTo(26, 25);
    hand.cubicTo(25, 28, 23, 30, 20, 30);
    hand.lineTo(12, 30);
    hand.cubicTo(10, 30, 9, 28, 8, 26);
    hand.lineTo(3, 18);
    hand.cubicTo(2, 16, 4, 14, 6, 15.5);
    hand.lineTo(11, 20);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.drawLine(QPointF(18, 13), QPointF(18, 19));
    p.drawLine(QPointF(22, 13.5), QPointF(22, 19));
}

// Pointer 143: a pencil for the cells that take typed text, the hot spot at its point.
void drawPenCursor(QPainter& p)
{
    p.save();
    p.translate(1, 30);
    p.rotate(-50);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(245, 215, 170));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(8, -3.5), QPointF(8, 3.5)}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(3, -1.3), QPointF(3, 1.3)}));
    p.setBrush(kYellow);
    p.drawRect(QRectF(8, -3.5, 24, 7));
    p.restore();
}

// The desktop calendar in the menus: its golden calendar page with today marked.
void drawDeskCalendar(QPainter& p)
{
    QRectF body = calendarPage(p, QColor(214, 170, 60));
    p.setPen(outline(1.5));
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(body.left() + 9, body.top() + 3, 18, 18), 3, 3);
}

struct Pictogram {
    const char* name;
    Draw draw;
};

const std::vector<Pictogram>& pictograms()
{
    static const std::vector<Pictogram> kAll = {
        {"IconExit", drawExit},
        {"IconSearch", drawSearch},
        {"IconAddress", drawAddress},
        {"IconSchedul", drawSchedul},
        {"IconToday", drawToday},
        {"IconImport", drawImport},
        {"IconExport", drawExport},
        {"IconHelp", drawHelp},
        {"IconWeb", drawWeb},
        {"IconDelete", drawDelete},
        {"IconSave", drawSave},
        {"IconWrite", drawWrite},
        {"IconDelAddress", drawDelAddress},
        {"IconPrev", drawPrev},
        {"IconNext", drawNext},
        {"IconPerson", drawPerson},
        {"IconLVCalendar", drawLVCalendar},
        {"IconLVDay", drawLVDay},
        {"IconLVPlan", drawLVPlan},
        {"IconClock", drawClock},
        {"IconAbout", drawAbout},
        // Numbered icons are named by their number: 128 is the programs' own icon.
        {"128", drawProgram},
    };
    return kAll;
}

QImage render(const Draw& draw, int size, qreal gridSize)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / gridSize, size / gridSize);
    draw(p);
    p.end();
    return image;
}

bool save(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "iconpainter: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int paintThemeIcons(const QString& out)
{
    const Pictogram themeIcons[] = {{"varnolet", drawProgram}, {"dallowen", drawDeskCalendar}};
    for (const Pictogram& icon : themeIcons) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(out).arg(size).arg(QLatin1String(icon.name));
            if (!save(render(icon.draw, size, 48), path))
                return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--theme") == 0)
        return paintThemeIcons(QString::fromLocal8Bit(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconpainter OUTDIR | iconpainter --theme OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QStringList entries;

    for (const Pictogram& icon : pictograms()) {
        // The programs' own icon is drawn large as well, for the task switchers and docks that show it big.
        const bool programIcon = std::strcmp(icon.name, "128") == 0;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            if (size > 48 && !programIcon)
                continue;
            QString rel = QStringLiteral("icons/%1/%2.png").arg(size).arg(QLatin1String(icon.name));
            if (!save(render(icon.draw, size, 48), out + '/' + rel))
                return 1;
            entries << rel;
        }
    }

    struct Pointer {
        int id;
        Draw draw;
        QPoint hotSpot;
    };
    for (const Pointer& pointer :
         {Pointer{142, drawHandCursor, QPoint(13, 1)}, Pointer{143, drawPenCursor, QPoint(1, 30)}}) {
        QImage image = render(pointer.draw, 32, 32);
        image.setText(QStringLiteral("HotSpotX"), QString::number(pointer.hotSpot.x()));
        image.setText(QStringLiteral("HotSpotY"), QString::number(pointer.hotSpot.y()));
        QString rel = QStringLiteral("cursors/%1.png").arg(pointer.id);
        if (!save(image, out + '/' + rel))
            return 1;
        entries << rel;
    }

    QFile qrc(out + QStringLiteral("/bundle.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "iconpainter: cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    QTextStream qrcText(&qrc);
    qrcText << "<RCC>\n<qresource prefix=\"/\">\n";
    for (const QString& rel : entries)
        qrcText << "  <file alias=\"" << rel << "\">" << rel << "</file>\n";
    qrcText << "  <file alias=\"xml/xmlConfig\">xmlConfig.gbk</file>\n";
    qrcText << "</qresource>\n</RCC>\n";
    return qrcText.status() == QTextStream::Ok ? 0 : 1;
}
