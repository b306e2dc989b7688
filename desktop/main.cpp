#include "desktop/deskapp.h"

int main(int argc, char** argv)
{
    return vez::DeskApp::run(argc, argv);
}
