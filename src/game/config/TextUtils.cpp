#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace qcl::util;

DVectorPtr GameCanvas::split(const DStringPtr& text, const DStringPtr& separator)
{
    DVectorPtr pieces = new DVector();
    if (text == nullptr || separator == nullptr)
        return pieces;
    int position = 0;
    for (int found = text->indexOf(separator, position); found != -1;
         found = text->indexOf(separator, position)) {
        pieces->addElement(text->substring(position, found));
        position = found + separator->length();
    }
    if (position < text->length())
        pieces->addElement(text->substring(position));
    return pieces;
}

DStringArrayPtr GameCanvas::splitBar(const DStringPtr& text)
{
    DVectorPtr pieces = split(text, "|");
    DStringArrayPtr table = new DStringArray(pieces->size());
    pieces->copyInto(table);
    return table;
}
