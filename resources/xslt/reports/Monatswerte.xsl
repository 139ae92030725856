<?xml version="1.0" encoding="UTF-8"?>
<!-- "Report - Monatswerte": every station with its annual totals and monthly values. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="Messwerttabelle.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="Seite">
      <xsl:with-param name="Ueberschrift" select="'Anlagenüberwachung - Reverideveve Messdaten - Monatswerte'"/>
      <xsl:with-param name="MitDateiname" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="/" mode="Inhalt">
    <xsl:call-template name="Messwerte">
      <xsl:with-param name="Stationen" select="$Kopf/messstelle"/>
      <xsl:with-param name="Liste" select="'monatswerte'"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
