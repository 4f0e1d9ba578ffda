#include "platform/widgets/curlmailtransport.h"
#include "shell/application.h"

int main(int argc, char **argv)
{
    CurlMailTransport::initGlobal();
    return PendrelApplication::run(argc, argv);
}
