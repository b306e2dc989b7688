#pragma once

namespace vez {

// Commands the test peer understands besides answering: its reply to any other command is
// wParam * 10000 + lParam, to a system command 1, to copy-data the number of bytes received.
namespace ipcpeer {

inline constexpr int kQueryState = 9001;  // replies the window state flags, bit 8 set when visible
inline constexpr int kHang = 9002;        // blocks its UI thread for lParam milliseconds
inline constexpr int kClose = 9003;       // closes its window; the program keeps running

inline constexpr int kVisibleBit = 0x100;

}  // namespace ipcpeer

}  // namespace vez
