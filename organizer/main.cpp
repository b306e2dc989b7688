#include "organizer/organizerapp.h"

int main(int argc, char** argv)
{
    return OrganizerApp::run(argc, argv);
}
