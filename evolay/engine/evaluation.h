// Evaluation of a layout: the key string a text needs under a layout, the
// stroke cost of one sample, the score (time to type all evaluation texts
// plus the finger penalty) with its early stop above a cut-off and its cache
// in the record, and the finger penalty alone. The functions are members of
// `Gene` (declared in gene.h); this header gathers their contracts.
//
//  Gene::KeyString(text): key characters typing text; bytes that are no part
//    code are skipped, a part on a shifted key gives the shift prefix ('t' for
//    a left-hand key, 'e' otherwise) and the unshifted twin.
//  Gene::StrokeCost(text, counters): price of KeyString(text) with the shared
//    stroke pricing; when counters (8 entries) is given, adds one per stroke
//    to the finger of that stroke.
//  Gene::Score(cutoff[, samples]): NO_CUTOFF for a dead layout (nothing
//    stored); the cached score when it is not 0; otherwise sums time x count
//    over the samples in list order, stops with the partial raw time (stored,
//    penalty 0) as soon as it exceeds cutoff, else stores and returns
//    raw + finger penalty. Finger loads come from one-byte samples only.
//  Gene::FingerPenalty(raw, loads, penalty): raw + penalty from the finger
//    targets of iniData; no penalty when all loads are 0.
#pragma once

#include "evolay/engine/gene.h"
#include "evolay/engine/text_sample.h"
