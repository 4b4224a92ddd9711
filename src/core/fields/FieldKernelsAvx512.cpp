// The batch kernels built for one instruction set; the build gives this file its target flags.
#define FERROVANE_KERNEL_NAMESPACE FieldKernelsAvx512
#define FERROVANE_KERNEL_ISA TInstructionSet::AVX512
#include "fields/FieldKernelsImpl.h"
