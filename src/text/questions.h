// SPDX-License-Identifier: GPL-3.0-or-later
// Every question the game asks, each whole with its own line breaks, and the keys
// that answer it. A language answers with its own letters (French "o" or "n"),
// given in the English's order, and the game hears the English letter in the same
// place: the rules never see the language.
#pragma once

#include <array>

#include "text/catalogue.h"

namespace kessamoor {

struct Question {
  const char* text;
  ContextMessage answers;
};

// Digits answer the same in every language: they are not for the catalogues.
constexpr ContextMessage digits(const char* keys) { return {"digits", keys}; }

// TRANSLATORS: the letters that answer a question, one for each English letter and
// in its order ("yn": yes, no); each is shown in the question and typed as it is.
constexpr ContextMessage YES_NO = NC_("answer letters", "yn");

namespace question {
constexpr Question SOUND{N_("\nDo you want sound: (Y or N)?"), YES_NO};
constexpr Question READY{N_("\nNirra needs your help.  Are you ready?"), YES_NO};
constexpr Question LEVEL{N_("\nWhich level: 1, 2, or 3?"), digits("123")};
constexpr Question SHELTER{N_("Do you want to build a lean-to in the\n"
                              "clearing or tame the fox and live in\n"
                              "the cave? (L or C)"),
                           NC_("answer letters", "lc")};
constexpr Question QUIT{N_("Are you sure you wish to quit?"), YES_NO};
constexpr Question AGAIN{N_("Do you and Nirra want to try again?"), YES_NO};
constexpr Question FLOWERS{N_("Does Nirra want to pick flowers?"), YES_NO};
constexpr Question MORE_FLOWERS{N_("Does Nirra want to pick more flowers?"), YES_NO};
constexpr Question WEAPON{N_("Does Nirra want to shoot with the\n"
                             "slingshot or fishing spear (S or F)?"),
                          NC_("answer letters", "sf")};
constexpr Question FIRE_LOGS{N_("How many logs would Nirra like to put\n"
                                "on the fire (1 to 4)?"),
                             digits("1234")};
constexpr Question START_FIRE{N_("Would you like Nirra to start the\n"
                                 "fire (Y or N)?"),
                              YES_NO};
constexpr Question LOGS_THREE_WAYS{N_("Does Nirra want the logs on the lean-to\n"
                                      "on the woodpile or on the fire?\n"
                                      "(L, W, or F)?"),
                                   NC_("answer letters", "lwf")};
constexpr Question LOGS_TWO_WAYS{N_("Does Nirra want the logs on the\n"
                                    "woodpile or on the fire (W or F)?"),
                                 NC_("answer letters", "wf")};
}  // namespace question

// All of them, for the test that fits every language's questions on the screen.
constexpr std::array<Question, 13> QUESTIONS = {
    question::SOUND,         question::READY,     question::LEVEL,      question::SHELTER,
    question::QUIT,          question::AGAIN,     question::FLOWERS,    question::MORE_FLOWERS,
    question::WEAPON,        question::FIRE_LOGS, question::START_FIRE, question::LOGS_THREE_WAYS,
    question::LOGS_TWO_WAYS,
};

}  // namespace kessamoor
