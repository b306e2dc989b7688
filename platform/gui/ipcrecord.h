#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vez {

// One message between programs on a window's local socket: our stand-in for a window message that one
// process sends or posts to a top-level window of another. Every record is a fixed 16-byte header followed
// by its data, integers little-endian:
//
//   offset 0   'v' 'z'        marks a record of ours; anything else ends the connection
//          2   kind           u8, one of Kind
//          3   flags          u8, bit 0: the sender waits for a reply (sent, not posted)
//          4   data length    u32, at most kMaxDataBytes
//          8   first          i32: wParam, the system command, the copy-data identifier or the reply value
//         12   second         i32: lParam (0 for the other kinds)
//         16   data           the copy-data bytes
struct IpcRecord {
    enum class Kind : quint8 { Command = 1, SysCommand = 2, CopyData = 3, Reply = 4 };
    enum class Take { Incomplete, Damaged, Complete };

    static constexpr int kHeaderBytes = 16;
    // Far above anything the programs exchange (a notice of today's events is a few kilobytes); a length
    // beyond it is a damaged or hostile record, refused before any memory is reserved for it.
    static constexpr quint32 kMaxDataBytes = 16u << 20;

    Kind kind = Kind::Command;
    bool wantsReply = false;
    qint32 first = 0;
    qint32 second = 0;
    QByteArray data;

    QByteArray encode() const;

    // Removes one whole record from the front of `buffer` into `record`. Incomplete leaves the buffer as it
    // is (more bytes are needed); Damaged means the stream cannot be trusted any further.
    static Take take(QByteArray& buffer, IpcRecord& record);
};

}  // namespace vez
