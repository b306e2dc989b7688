/*
 * Turns a record into its 16-byte header plus data, and back. `take` is fed a growing stream
 * buffer: it answers Incomplete until a whole record is there, Damaged on a wrong mark, kind, flag
 * bit or length, and otherwise removes the record from the front.
 */
#include "platform/gui/ipcrecord.h"

#include <QtEndian>

namespace vez {

namespace {

constexpr char kMark0 = 'v';
constexpr char kMark1 = 'z';
// Any other flag bit set makes take report Damaged.
constexpr quint8 kFlagWantsReply = 0x01;

bool isKnownKind(quint8 kind)
{
    // Relies on the Kind values running without gaps from Command to Reply.
    return kind >= quint8(IpcRecord::Kind::Command) && kind <= quint8(IpcRecord::Kind::Reply);
}

}  // namespace

QByteArray IpcRecord::encode() const
{
    QByteArray bytes(kHeaderBytes, '\0');
    uchar* header = reinterpret_cast<uchar*>(bytes.data());
    header[0] = kMark0;
    header[1] = kMark1;
    header[2] = quint8(kind);
    header[3] = wantsReply ? kFlagWantsReply : 0;
    // The length is not checked here; the receiver's take refuses anything above kMaxDataBytes as
    // Damaged.
    qToLittleEndian<quint32>(quint32(data.size()), header + 4);
    qToLittleEndian<qint32>(first, header + 8);
    qToLittleEndian<qint32>(second, header + 12);
    bytes.append(data);
    return bytes;
}

IpcRecord::Take IpcRecord::take(QByteArray& buffer, IpcRecord& record)
{
    const auto* header = reinterpret_cast<const uchar*>(buffer.constData());
    // The mark is checked as soon as its bytes are there, so a stranger is turned away at once.
    if ((buffer.size() >= 1 && header[0] != kMark0) || (buffer.size() >= 2 && header[1] != kMark1))
        return Take::Damaged;
    if (buffer.size() < kHeaderBytes)
        return Take::Incomplete;
    const quint32 length = qFromLittleEndian<quint32>(header + 4);
    if (!isKnownKind(header[2]) || (header[3] & ~kFlagWantsReply) != 0 || length > kMaxDataBytes)
        return Take::Damaged;
    // Summed in 64 bits, so a length near kMaxDataBytes plus the 16 header bytes cannot overflow
    // qsizetype.
    if (quint64(buffer.size()) < kHeaderBytes + quint64(length))
        return Take::Incomplete;

    record.kind = Kind(header[2]);
    record.wantsReply = (header[3] & kFlagWantsReply) != 0;
    record.first = qFromLittleEndian<qint32>(header + 8);
    record.second = qFromLittleEndian<qint32>(header + 12);
    record.data = buffer.mid(kHeaderBytes, qsizetype(length));
    // A record that arrived right behind this one stays at the front for the next call.
    buffer.remove(0, kHeaderBytes + qsizetype(length));
    return Take::Complete;
}

}  // namespace vez
