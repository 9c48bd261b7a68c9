/*
 * Process entry that hands the arguments to HostMain and returns its status.
 */
#include "host/Host.h"

int main(int argc, char** argv) {
    return ZQ::HostMain(argc, argv);
}
