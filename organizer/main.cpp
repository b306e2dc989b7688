#include "organizer/organizerapp.h"
#include "platform/gui/windowsystem.h"

int main(int argc, char** argv)
{
    // The main window opens at the rectangle of its command line, a place only X lets a program choose.
    vez::preferX11UnderWayland();
    return vez::OrganizerApp::run(argc, argv);
}
