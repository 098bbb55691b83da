/*
 * Holds one global memory block under one format: SetPayload takes it once, QueryInterface hands
 * out the IDataObject and IDropSource faces of this one object, GetData gives each reader its own
 * copy, and QueryContinueDrag ends the drag on Escape or button release.
 */
#include "views/common/AtlDropSource.h"

bool CAtlDropSource::SetPayload(CLIPFORMAT format, HGLOBAL block)
{
    if (m_block) {
        // A second block is freed unless it is the held one, so the caller gives up what it passed
        // either way.
        if (block != m_block.Get())
            UniqueGlobalMemory(block).Reset();
        return false;
    }
    m_format = format;
    m_block.Reset(block);
    return true;
}

HRESULT CAtlDropSource::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // IUnknown always goes through IDataObject, so both faces report the same identity.
    if (iid == IID_IUnknown || iid == IID_IDataObject)
        *object = static_cast<IDataObject*>(this);
    else if (iid == IID_IDropSource)
        *object = static_cast<IDropSource*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CAtlDropSource::Release()
{
    const ULONG left = --m_references;
    // Nothing may touch the object after the release that reaches zero.
    if (left == 0)
        delete this;
    return left;
}

HRESULT CAtlDropSource::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_POINTER;
    if (format->cfFormat != m_format)
        return DV_E_FORMATETC;
    // The block exists only as global memory; a reader that cannot take
    // that must not be told yes.
    return (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
}

HRESULT CAtlDropSource::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_POINTER;
    const HRESULT query = QueryGetData(format);
    if (query != S_OK)
        return query;
    if (!m_block)
        return E_UNEXPECTED;
    // Each reader gets its own copy to free, so the held block serves later requests; a failed
    // lock ends in E_OUTOFMEMORY.
    const GlobalMemoryLock source(m_block.Get());
    UniqueGlobalMemory copy =
        source ? UniqueGlobalMemory::CopyOf(source.Data(), source.Size(), GMEM_MOVEABLE | GMEM_DDESHARE)
               : UniqueGlobalMemory();
    if (!copy)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy.Release();
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT CAtlDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    // Left button up means drop.
    if (!(keyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}
