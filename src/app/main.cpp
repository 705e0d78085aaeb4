/*
 * Hands the process arguments to RunApplication and returns its exit status.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return app::RunApplication(argc, argv);
}
