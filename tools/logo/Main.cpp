/*
 * Replaces the target file with the drawn emblem and reports through the exit code: 0 when
 * written, 1 when writing failed, 2 for a wrong argument count.
 */
#include "LogoArt.h"

#include <iostream>

// qor-narve-logo <output.png>: writes the emblem as a 500 x 200 RGBA PNG.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qor-narve-logo <output.png>\n";
        return 2;
    }

    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // FileOutputStream appends to an existing file, so the old one has to go first.
    target.deleteFile();
    juce::FileOutputStream stream (target);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (qor::logo::drawLogo(), stream))
    {
        std::cerr << "could not write " << target.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
