#include "TfrmPreviewForm.h"
