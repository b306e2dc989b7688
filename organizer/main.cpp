#include "organizer/organizerapp.h"

int main(int argc, char** argv)
{
    return vez::OrganizerApp::run(argc, argv);
}
