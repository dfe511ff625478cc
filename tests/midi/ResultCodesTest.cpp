/*
 * Checks the result-code texts: each code from NoError through TwoInstruments has a non-empty text
 * and detail, each text equals the resource string found under its key, the cancel code's detail
 * repeats its text, and codes outside the range give empty texts.
 */
#include "data/CQVWResource.h"
#include "midi/MidiCommunicationError.h"

#include <gtest/gtest.h>

TEST(ResultCodes, EveryCodeHasItsTwoTextsAndUnknownCodesHaveNone)
{
    for (int code = MidiCommunicationError::NoError; code <= MidiCommunicationError::TwoInstruments; ++code)
    {
        EXPECT_TRUE(x52718_midi::getErrorText(code).isNotEmpty()) << code;
        EXPECT_TRUE(x52718_midi::getErrorDetailText(code).isNotEmpty()) << code;
        // The text must equal the resource string stored under the code's key, so a code's key and
        // its displayed text cannot drift apart.
        EXPECT_EQ(x52718_midi::getErrorText(code), CQVWResource::getString(x52718_midi::getErrorTextKey(code)));
    }
    EXPECT_EQ(x52718_midi::getErrorTextKey(MidiCommunicationError::Timeout), "MidiCommunicationErrorTimeout");
    EXPECT_EQ(x52718_midi::getErrorDetailTextKey(MidiCommunicationError::Timeout), "MidiCommunicationErrorTimeoutDetail");

    // The cancel code shows one text twice.
    EXPECT_EQ(x52718_midi::getErrorDetailTextKey(MidiCommunicationError::Canceled), "MidiCommunicationCanceled");
    EXPECT_EQ(x52718_midi::getErrorDetailText(MidiCommunicationError::Canceled),
              x52718_midi::getErrorText(MidiCommunicationError::Canceled));

    // Codes below NoError and above TwoInstruments must give empty texts rather than another
    // code's.
    for (int code : { -1, 10, 100 })
    {
        EXPECT_TRUE(x52718_midi::getErrorText(code).isEmpty()) << code;
        EXPECT_TRUE(x52718_midi::getErrorDetailText(code).isEmpty()) << code;
    }
}
