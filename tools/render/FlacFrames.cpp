/*
 * Counts the frames a FLAC file really carries by decoding it with libFLAC and dropping the
 * samples. The callbacks get the FlacFrames as client data: one stores the claimed total from the
 * stream information, another adds up the decoded blocks. If the decoder cannot be created or
 * initialised, both counts stay 0.
 */
#include "FlacFrames.h"

#include "FileNames.h"

#include <FLAC/stream_decoder.h>

namespace render
{
namespace
{
    extern "C" FLAC__StreamDecoderWriteStatus countFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                          const FLAC__int32* const*, void* clientData)
    {
        // The block size is per channel, so two blocks of 4096 add 8192 for mono and stereo alike.
        static_cast<FlacFrames*> (clientData)->present += frame->header.blocksize;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    extern "C" void noteStreamInfo (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* clientData)
    {
        if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
            static_cast<FlacFrames*> (clientData)->claimed =
                static_cast<juce::int64> (metadata->data.stream_info.total_samples);
    }

    // A damaged frame is skipped by the decoder and so not counted.
    extern "C" void ignoreError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
} // namespace

FlacFrames countFlacFrames (const juce::File& file)
{
    FlacFrames frames;
    auto* decoder = FLAC__stream_decoder_new();

    if (decoder == nullptr)
        return frames;

    // Only the frame count matters here, so the decoded audio is not compared with its stored
    // checksum.
    FLAC__stream_decoder_set_md5_checking (decoder, false);

    if (FLAC__stream_decoder_init_file (decoder, bytesOfName (file.getFullPathName()).c_str(), countFrame,
                                        noteStreamInfo, ignoreError, &frames)
        == FLAC__STREAM_DECODER_INIT_STATUS_OK)
        FLAC__stream_decoder_process_until_end_of_stream (decoder);

    FLAC__stream_decoder_delete (decoder);
    return frames;
}
} // namespace render
