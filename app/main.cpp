/*
 * Runs the program through runApplication and exits with its result.
 */
#include "kalorix/ui/application_frame.h"

int main(int argc, char** argv) {
    return kalorix::runApplication(argc, argv);
}
