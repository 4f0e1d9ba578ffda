#include "app/widgets/application.h"

int main(int argc, char **argv)
{
    return PendrelApplication::run(argc, argv);
}
