#include <cstdio>
#include <cstdlib>

#include "game/GameCanvas.h"
#include "io/DIOException.h"

using namespace qcl::lang;

void GameCanvas::stopStart(const DStringPtr& file, const DStringPtr& fault)
{
    const char* name = file->toCString();
    const char* text = fault->toCString();
    std::fprintf(stderr, "%s: %s\n", name == nullptr ? "" : name, text == nullptr ? "" : text);
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

DStringPtr GameCanvas::readFault(const DExceptionPtr& failure)
{
    if (qcl::io::DFileNotFoundException::classRecord->isInstance(failure))
        return "the file is missing";
    const DStringPtr message = failure->getMessage();
    return "the file cannot be read (" + (message == nullptr ? failure->toString() : message) + ")";
}
